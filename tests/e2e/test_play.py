"""Puzzles played on the real program: by keys and by clicks from the spin
to the solution, a wrong solution, and the exit question answered NO, then
SI. The data folder holds a single known puzzle."""
import os
import time

from harness import (REAL_DATA, Results, Session, letter_key_centre, picture_matches,
                     screen_shown, shots_folder, slot_centre)

PUZZLE = b"SUNNY DAY;Phrase\n"
LETTERS = "SUNYDA"
SPIN_SECONDS = 2.6
SHOTS = shots_folder("play")

results = Results()


def one_puzzle(data):
    path = os.path.join(data, "lang", "en_paneles.txt")
    os.remove(path)
    with open(path, "wb") as out:
        out.write(PUZZLE)


def wheel_shows(shot, name):
    return picture_matches(shot, os.path.join(REAL_DATA, "img/jugar/ruleta/en", name), 531, 356)


with Session(prepare=one_puzzle) as game:
    window = game.find_window("Quelvora")
    results.check("starts", window is not None)
    game.key("1")              # English
    game.key("1", "Return")    # one player, start
    time.sleep(0.3)
    shot = game.screenshot(os.path.join(SHOTS, "play-start.png"))
    results.check("the play screen shows", screen_shown(shot) == "play", screen_shown(shot))
    results.check("the idle wheel at the start", wheel_shows(shot, "00b.png"))

    # By keys: spin, a consonant, solve, spell the missing letters.
    game.key("1")
    time.sleep(SPIN_SECONDS)
    game.key("n")
    game.key("3")
    shot = game.screenshot(os.path.join(SHOTS, "play-solving.png"))
    results.check("solving shows its wheel picture", wheel_shows(shot, "00a.png"))
    for letter in LETTERS:
        game.key(letter.lower())
    shot = game.screenshot(os.path.join(SHOTS, "play-solved-keys.png"))
    results.check("solved by keys", wheel_shows(shot, "00v.png"))

    # By clicks: next puzzle, spin, a consonant, solve, spell.
    game.click(*slot_centre(3))
    shot = game.screenshot(os.path.join(SHOTS, "play-next.png"))
    results.check("the next puzzle starts idle", wheel_shows(shot, "00b.png"))
    game.click(*slot_centre(1))
    time.sleep(SPIN_SECONDS)
    game.click(*letter_key_centre("N"))
    game.click(*slot_centre(3))
    for letter in LETTERS:
        game.click(*letter_key_centre(letter))
    shot = game.screenshot(os.path.join(SHOTS, "play-solved-clicks.png"))
    results.check("solved by clicks", wheel_shows(shot, "00v.png"))

    # A wrong solution.
    game.key("3")   # next puzzle
    game.key("3")   # solve
    game.key("z")
    shot = game.screenshot(os.path.join(SHOTS, "play-wrong.png"))
    results.check("a wrong solution shows its picture", wheel_shows(shot, "00r.png"))

    # The exit question replaces the board; NO brings it back, SI leaves.
    frame = os.path.join(REAL_DATA, "img/jugar/marcopanel.png")
    results.check("the board frame shows", picture_matches(shot, frame, 19, 13))
    game.key("Escape")
    shot = game.screenshot(os.path.join(SHOTS, "play-question.png"))
    results.check("the question hides the board", not picture_matches(shot, frame, 19, 13))
    game.click(*slot_centre(3))
    shot = game.screenshot(os.path.join(SHOTS, "play-answered-no.png"))
    results.check("NO shows the board again", picture_matches(shot, frame, 19, 13))
    game.key("Escape", "2")
    shot = game.screenshot(os.path.join(SHOTS, "score.png"))
    results.check("SI shows the score screen", screen_shown(shot) == "score", screen_shown(shot))

    game.key("Escape")      # continue to the start screen
    game.key("Escape")      # and end the program
    code = game.wait_exit()
    results.check("exit code 0", code == 0, "exit code %r" % code)
    results.check("no report lines", game.output() == b"", repr(game.output()))

print("screenshots in " + SHOTS)
results.finish()
