"""Puzzles played on the real program: by keys and by clicks from the spin
to the solution, a wrong solution, and the exit question answered NO, then
SI. The data folder holds a single known puzzle."""
import os

from harness import (REAL_DATA, Results, Session, letter_key_centre, picture_matches,
                     screen_shown, shots_folder, slot_centre, spin_over, wheel_shows)

PUZZLE = b"SUNNY DAY;Phrase\n"
LETTERS = "SUNYDA"
SHOTS = shots_folder("play")

results = Results()


def one_puzzle(data):
    path = os.path.join(data, "lang", "en_paneles.txt")
    os.remove(path)
    with open(path, "wb") as out:
        out.write(PUZZLE)


def wait_shot(game, name, test):
    """Waits for the screen that test expects; the screenshot's path."""
    path, _ = game.shoot_until(os.path.join(SHOTS, name + ".png"), test)
    return path


def see(shot):
    return "see " + shot


with Session(prepare=one_puzzle) as game:
    window = game.find_window("Quelvora")
    results.check("starts", window is not None)
    game.key("1")              # English
    game.key("1", "Return")    # one player, start
    shot = wait_shot(game, "play-start",
                       lambda p: screen_shown(p) == "play" and wheel_shows(p, "00b.png"))
    results.check("the play screen shows", screen_shown(shot) == "play",
                  "%r, %s" % (screen_shown(shot), see(shot)))
    results.check("the idle wheel at the start", wheel_shows(shot, "00b.png"), see(shot))

    # By keys: spin, a consonant, solve, spell the missing letters. Keys
    # pressed while the wheel turns are dropped: the consonant waits for
    # the spin to end.
    game.key("1")
    shot = wait_shot(game, "play-spun-keys", spin_over)
    results.check("the spin by keys ends", spin_over(shot), see(shot))
    game.key("n")
    game.key("3")
    shot = wait_shot(game, "play-solving", lambda p: wheel_shows(p, "00a.png"))
    results.check("solving shows its wheel picture", wheel_shows(shot, "00a.png"), see(shot))
    for letter in LETTERS:
        game.key(letter.lower())
    shot = wait_shot(game, "play-solved-keys", lambda p: wheel_shows(p, "00v.png"))
    results.check("solved by keys", wheel_shows(shot, "00v.png"), see(shot))

    # By clicks: next puzzle, spin, a consonant, solve, spell.
    game.click(*slot_centre(3))
    shot = wait_shot(game, "play-next", lambda p: wheel_shows(p, "00b.png"))
    results.check("the next puzzle starts idle", wheel_shows(shot, "00b.png"), see(shot))
    game.click(*slot_centre(1))
    shot = wait_shot(game, "play-spun-clicks", spin_over)
    results.check("the spin by clicks ends", spin_over(shot), see(shot))
    game.click(*letter_key_centre("N"))
    game.click(*slot_centre(3))
    for letter in LETTERS:
        game.click(*letter_key_centre(letter))
    shot = wait_shot(game, "play-solved-clicks", lambda p: wheel_shows(p, "00v.png"))
    results.check("solved by clicks", wheel_shows(shot, "00v.png"), see(shot))

    # A wrong solution.
    frame = os.path.join(REAL_DATA, "img/jugar/marcopanel.png")
    game.key("3")   # next puzzle
    game.key("3")   # solve
    game.key("z")
    shot = wait_shot(game, "play-wrong",
                       lambda p: wheel_shows(p, "00r.png") and picture_matches(p, frame, 19, 13))
    results.check("a wrong solution shows its picture", wheel_shows(shot, "00r.png"), see(shot))

    # The exit question replaces the board; NO brings it back, SI leaves.
    results.check("the board frame shows", picture_matches(shot, frame, 19, 13), see(shot))
    game.key("Escape")
    shot = wait_shot(game, "play-question", lambda p: not picture_matches(p, frame, 19, 13))
    results.check("the question hides the board", not picture_matches(shot, frame, 19, 13),
                  see(shot))
    game.click(*slot_centre(3))
    shot = wait_shot(game, "play-answered-no", lambda p: picture_matches(p, frame, 19, 13))
    results.check("NO shows the board again", picture_matches(shot, frame, 19, 13), see(shot))
    game.key("Escape", "2")
    shot = wait_shot(game, "score", lambda p: screen_shown(p) == "score")
    results.check("SI shows the score screen", screen_shown(shot) == "score",
                  "%r, %s" % (screen_shown(shot), see(shot)))

    game.key("Escape")      # continue to the start screen
    game.key("Escape")      # and end the program
    code = game.wait_exit()
    results.check("exit code 0", code == 0, "exit code %r" % code)
    results.check("no report lines", game.output() == b"", repr(game.output()))

print("screenshots in " + SHOTS)
results.finish()
