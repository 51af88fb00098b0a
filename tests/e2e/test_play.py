"""Puzzles played on the real program: by keys and by clicks from the spin
to the solution, a wrong solution, and the exit question answered NO, then
SI. The data folder holds a single known puzzle."""
import os

from harness import (REAL_DATA, Results, Session, letter_key_centre, one_puzzle, picture_matches,
                     screen_shown, shots_folder, slot_centre, spin_over, wheel_shows)

PUZZLE = b"SUNNY DAY;Phrase\n"
LETTERS = "SUNYDA"
SHOTS = shots_folder("play")

results = Results()


def wait_shot(game, name, test):
    """Waits for the screen that test expects; the screenshot's path."""
    path, _ = game.shoot_until(os.path.join(SHOTS, name + ".png"), test)
    return path


def see(shot):
    return "see " + shot


def expect(game, name, what, test):
    """A check named what: the screen comes to pass test; the screenshot's path."""
    path, held = game.shoot_until(os.path.join(SHOTS, name + ".png"), test)
    results.check(what, held, see(path))
    return path


with Session(prepare=one_puzzle(PUZZLE)) as game:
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
    expect(game, "play-spun-keys", "the spin by keys ends", spin_over)
    game.key("n")
    game.key("3")
    expect(game, "play-solving", "solving shows its wheel picture", lambda p: wheel_shows(p, "00a.png"))
    for letter in LETTERS:
        game.key(letter.lower())
    expect(game, "play-solved-keys", "solved by keys", lambda p: wheel_shows(p, "00v.png"))

    # By clicks: next puzzle, spin, a consonant, solve, spell.
    game.click(*slot_centre(3))
    expect(game, "play-next", "the next puzzle starts idle", lambda p: wheel_shows(p, "00b.png"))
    game.click(*slot_centre(1))
    expect(game, "play-spun-clicks", "the spin by clicks ends", spin_over)
    game.click(*letter_key_centre("N"))
    game.click(*slot_centre(3))
    for letter in LETTERS:
        game.click(*letter_key_centre(letter))
    expect(game, "play-solved-clicks", "solved by clicks", lambda p: wheel_shows(p, "00v.png"))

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
    expect(game, "play-question", "the question hides the board",
           lambda p: not picture_matches(p, frame, 19, 13))
    game.click(*slot_centre(3))
    expect(game, "play-answered-no", "NO shows the board again", lambda p: picture_matches(p, frame, 19, 13))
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
