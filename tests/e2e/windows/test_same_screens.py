"""The Windows program under Wine draws the same pixels as the Linux build
for the same scenes: the language, start and score screens, and play
scenes made deterministic by a data folder of one puzzle (no spin, so no
random stop of the wheel). Both programs are played through the same keys
in this run, the pointer resting at the same place; the countdown's digits
are left out of the play scenes, since they step every second. A scene that
differs leaves both screenshots and their difference in the shots folder."""
import os
import time

from PIL import Image, ImageChops

import harness
from harness import (COUNTDOWN_BOX, REAL_DATA, SLOWDOWN, WINDOWS, LinuxProgram, Results, Session,
                     one_puzzle, picture_matches, screen_shown, shots_folder, wheel_shows)

results = Results()
if not WINDOWS:
    raise SystemExit("the Windows program only (QUELVORA_E2E_PLATFORM=windows)")

PUZZLE = b"SUNNY DAY;Phrase\n"
LETTERS = "SUNYDA"
SHOTS = shots_folder("same_screens")
BOARD_FRAME = os.path.join(REAL_DATA, "img/jugar/marcopanel.png")
# Over no button of any screen.
POINTER = (400, 100)


def picture(path, masked):
    with Image.open(path) as shot:
        shot = shot.convert("RGB")
    if masked:
        shot.paste((0, 0, 0), COUNTDOWN_BOX)
    return shot


# name, the keys that lead to the scene from the one before, whether the
# countdown is left out, and what tells that the scene shows.
SCENES = [
    ("language", [], False, lambda p: screen_shown(p) == "language"),
    ("start", ["1"], False, lambda p: screen_shown(p) == "start"),
    ("play", ["1", "Return"], True, lambda p: screen_shown(p) == "play" and wheel_shows(p, "00b.png")),
    ("solving", ["3"], True, lambda p: wheel_shows(p, "00a.png")),
    ("solved", [letter.lower() for letter in LETTERS], True, lambda p: wheel_shows(p, "00v.png")),
    # The exit question takes the board's place.
    ("question", ["Escape"], True,
     lambda p: screen_shown(p) == "play" and not picture_matches(p, BOARD_FRAME, 19, 13)),
    ("score", ["2"], False, lambda p: screen_shown(p) == "score"),
]


def settled(game, path, test, masked):
    """Takes screenshots until test holds for two in a row that are alike,
    so that no frame is caught half drawn; whether it did."""
    last = None
    deadline = time.monotonic() + 15.0 * SLOWDOWN
    while time.monotonic() < deadline:
        game.screenshot(path)
        if test(path):
            now = picture(path, masked)
            if last is not None and ImageChops.difference(last, now).getbbox() is None:
                return True
            last = now
        else:
            last = None
        time.sleep(0.05)
    return False


def play_scenes(platform, label):
    """Plays the scenes on one program; the screenshot of each scene."""
    shots = {}
    with Session(prepare=one_puzzle(PUZZLE), platform=platform) as game:
        window = game.find_window("Quelvora", timeout=20)
        results.check(label + ": starts", window is not None)
        if window is None:
            return shots
        game.move(*POINTER)
        for name, keys, masked, test in SCENES:
            game.key(*keys)
            path = os.path.join(SHOTS, "%s-%s.png" % (name, label))
            shown = settled(game, path, test, masked)
            results.check("%s: the %s scene shows" % (label, name), shown, "see " + path)
            if shown:
                shots[name] = path
        game.key("Escape", "Escape")
        code = game.wait_exit(timeout=20)
        results.check(label + ": exit code 0", code == 0, "exit code %r" % code)
    return shots


linux = play_scenes(LinuxProgram(harness.BUILD_DIR), "linux")
windows = play_scenes(harness.PLATFORM, "windows")
for name, _, masked, _ in SCENES:
    if name not in linux or name not in windows:
        continue
    difference = ImageChops.difference(picture(linux[name], masked), picture(windows[name], masked))
    box = difference.getbbox()
    detail = ""
    if box:
        changed = sum(1 for value in difference.convert("L").getdata() if value)
        path = os.path.join(SHOTS, "%s-difference.png" % name)
        difference.point(lambda value: 255 if value else 0).save(path)
        detail = "%d pixels differ within %r, see %s" % (changed, box, path)
    results.check("%s: the Windows program's pixels are the Linux program's" % name
                  + (" (countdown left out)" if masked else ""), box is None, detail)

results.finish()
