"""A whole session of the real program under valgrind's memcheck, in Xvfb:
the language, a game of two players over three puzzles (a time-up, a spin,
a consonant, a vowel bought if the money allows, the solution spelled out), the score
screen, the start screen and the end. Passes when the session went as
scripted, the program ended with code 0, and memcheck found no invalid
access, no use of an uninitialised value and no block definitely lost
(the libraries' own are in tests/sanitizers/valgrind.supp).

Run from the build folder with QUELVORA_BUILD_DIR set (as ctest does), or:
    QUELVORA_BUILD_DIR=build-valgrind python3 tests/sanitizers/valgrind_session.py
Everything memcheck wrote stays in QUELVORA_VALGRIND_LOG (default: the build
folder's valgrind-session.log), with a suppression entry for each finding.
To see where an uninitialised value came from, add --track-origins=yes to
MEMCHECK: it slows the program down so much that the countdown lags."""
import itertools
import os
import re
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from PIL import Image, ImageChops  # noqa: E402

from harness import (BUILD_DIR, Results, Session, screen_shown, shot_file,  # noqa: E402
                     shots_folder, wheel_shows)

HERE = os.path.dirname(os.path.abspath(__file__))
LOG = os.environ.get("QUELVORA_VALGRIND_LOG", os.path.join(BUILD_DIR, "valgrind-session.log"))
ERROR_EXIT = 86
MEMCHECK = [
    "valgrind", "--tool=memcheck", "--error-exitcode=%d" % ERROR_EXIT,
    "--leak-check=full", "--show-leak-kinds=definite", "--errors-for-leak-kinds=definite",
    "--num-callers=40",
    "--suppressions=" + os.path.join(HERE, "valgrind.supp"),
    "--gen-suppressions=all", "--log-file=" + LOG,
]
# Every puzzle holds exactly the letters S, U, N, Y, D and A, so that the same
# letters solve whichever the program picks; N and A are there to be called.
PUZZLES = [b"SUNNY DAY;Phrase", b"SANDY SUNDAY;Phrase", b"SUNNY DAYS;Phrase"]
LETTERS = "SUNYDA"
# Waits, in seconds: memcheck runs the program some 20 to 50 times slower.
START_TIMEOUT = 120.0
STEP_TIMEOUT = 60.0
# How often a wait looks at the screen: a screenshot costs the slow program
# some of its processor time.
POLL_SECONDS = 0.5
WHEEL = (531, 356, 531 + 255, 356 + 125)
SCORE_BAR = (0, 531, 800, 567)
# Nine seconds a move; the time-up on the timer thread passes the turn.
# Under memcheck a pass of the main loop takes nearly its 20 ms, so the
# loop seldom sleeps and the tick may wait long for stateLock: the wait is
# generous.
TIME_UP_SECONDS = 60.0

SHOTS = shots_folder("valgrind_session")
# Numbers the waits, so that a check made once per puzzle keeps one shot each.
WAITS = itertools.count(1)
results = Results()


def known_puzzles(data):
    path = os.path.join(data, "lang", "en_paneles.txt")
    os.remove(path)
    with open(path, "wb") as out:
        out.write(b"\n".join(PUZZLES) + b"\n")


def shot(game, name):
    return game.screenshot(os.path.join(game.root, name + ".png"))


def crop(path, box):
    with Image.open(path) as picture:
        return picture.convert("RGB").crop(box)


def same(a, b):
    return not ImageChops.difference(a, b).getbbox()


def wait_for(game, what, test, timeout=STEP_TIMEOUT):
    """A check named what: the screen comes to pass test(path) in time. Its
    last screenshot stays in SHOTS, named after the check."""
    path, held = game.shoot_until(shot_file(SHOTS, "%03d %s" % (next(WAITS), what)), test,
                                  timeout=timeout, interval=POLL_SECONDS)
    results.check(what, held, "screen %r, see %s" % (screen_shown(path), path))
    return held


def spin(game):
    """Slot 1, then waits for the spin to end: key presses during a spin are
    dropped, so the next key must wait until the wheel stands still."""
    game.key("1")
    if not wait_for(game, "the wheel turns", lambda p: not wheel_shows(p, "00b.png")):
        return
    deadline = time.time() + STEP_TIMEOUT
    last, still = None, 0
    while time.time() < deadline and still < 3:
        wheel = crop(shot(game, "spin"), WHEEL)
        still = still + 1 if last is not None and same(wheel, last) else 0
        last = wheel
        time.sleep(0.7)
    results.check("the wheel stops", still >= 3)


def play_puzzle(game, number):
    spin(game)
    game.key("n")          # a consonant of every puzzle (nothing if the spin gave no value)
    game.key("2", "a")     # buys A when the money allows; else only a status line
    game.key("3")          # solve
    wait_for(game, "puzzle %d: solving" % number, lambda p: wheel_shows(p, "00a.png"))
    for letter in LETTERS:
        game.key(letter.lower())
    wait_for(game, "puzzle %d: solved" % number, lambda p: wheel_shows(p, "00v.png"))


def memcheck_summary(text):
    errors = re.findall(r"ERROR SUMMARY: (\d+) errors", text)
    lost = re.findall(r"definitely lost: ([\d,]+) bytes", text)
    return errors, lost


if os.path.exists(LOG):
    os.remove(LOG)
with Session(prepare=known_puzzles, wrapper=MEMCHECK) as game:
    window = game.find_window("Quelvora", timeout=START_TIMEOUT)
    results.check("starts under memcheck", window is not None)
    wait_for(game, "the language screen shows", lambda p: screen_shown(p) == "language")
    game.key("1")               # English
    wait_for(game, "the start screen shows", lambda p: screen_shown(p) == "start")
    game.key("2", "Return")     # two players, start
    wait_for(game, "the play screen shows", lambda p: screen_shown(p) == "play")
    # A move left alone: the countdown's tick runs out on SDL's timer thread
    # and the time-up moves the turn marker to the second player.
    before = crop(shot(game, "turn"), SCORE_BAR)
    wait_for(game, "a time-up passes the turn",
             lambda p: not same(before, crop(p, SCORE_BAR)), TIME_UP_SECONDS)
    for number in range(1, len(PUZZLES) + 1):
        play_puzzle(game, number)
        if number < len(PUZZLES):
            game.key("3")       # the next puzzle
            wait_for(game, "puzzle %d starts idle" % (number + 1), lambda p: wheel_shows(p, "00b.png"))
    game.key("Escape", "2")     # leave: SI
    wait_for(game, "the score screen shows", lambda p: screen_shown(p) == "score")
    game.key("Return")          # continue to the start screen
    wait_for(game, "the start screen shows again", lambda p: screen_shown(p) == "start")
    game.key("Escape")          # and end the program
    try:
        code = game.wait_exit(timeout=STEP_TIMEOUT)
    except Exception:
        code = None
    results.check("exit code 0 (%d: a memcheck error)" % ERROR_EXIT, code == 0, "exit code %r" % code)
    results.check("no report lines", game.output() == b"", repr(game.output()))

with open(LOG, errors="replace") as log:
    text = log.read()
errors, lost = memcheck_summary(text)
results.check("memcheck ran to the end", bool(errors), "no ERROR SUMMARY in " + LOG)
results.check("memcheck: no errors", errors == ["0"], "%r, see %s" % (errors, LOG))
results.check("memcheck: nothing definitely lost", all(n == "0" for n in lost), "%r" % lost)
if errors != ["0"]:
    print(text)
print("memcheck log: " + LOG)
results.finish()
