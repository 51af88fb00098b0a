"""The whole game in each language: the language chosen by key or by click,
the players set, a puzzle played to its end, the score screen, a second
game; Esc on the language and start screens ends the program with code 0.
Each data folder holds one known puzzle so that the test can solve it."""
import os

from harness import Results, Session, one_puzzle, screen_shown, shots_folder

SHOTS = shots_folder("game_flow")

# code, how the language is chosen, how the players are set, the puzzle line
# and the letters that solve it.
LANGUAGES = [
    ("en", ("key", "1"), ("keys", ["1"]), "SUNNY DAY;Phrase", "SUNYDA"),
    ("es", ("click", (400, 450)), ("keys", ["2"]), "SOL Y LUNA;Frase", "SOLYUNA"),
    ("eu", ("key", "3"), ("clicks", [(480, 400), (480, 400)]), "ETXEKO GOXOA;Esamoldea", "ETXKOGA"),
]

results = Results()


def expect_screen(game, code, name, step, change=True):
    """change: the input just sent is to bring this screen, so the check
    waits for it; else the screen is to stay, and one screenshot after the
    pause that follows the input shows whether it did."""
    path = os.path.join(SHOTS, "%s-%s.png" % (code, step))
    if change:
        game.shoot_until(path, lambda p: screen_shown(p) == name)
    else:
        game.screenshot(path)
    shown = screen_shown(path)
    results.check("%s: %s shows the %s screen" % (code, step, name), shown == name,
                  "%r, see %s" % (shown, path))


for code, choose, players, puzzle, letters in LANGUAGES:
    with Session(prepare=one_puzzle(puzzle.encode("cp1252") + b"\n", code)) as game:
        window = game.find_window("Quelvora")
        results.check(code + ": starts", window is not None)
        expect_screen(game, code, "language", "1-language")
        # Once the screen is up, so that the pointer's motion reaches it.
        game.move(400, 450 if code == "es" else 100)

        how, what = choose
        if how == "key":
            game.key(what)
        else:
            game.click(*what)
        expect_screen(game, code, "start", "2-start")

        how, steps = players
        for step in steps:
            if how == "keys":
                game.key(step)
            else:
                game.click(*step)
        game.move(300, 500)   # over JUGAR
        expect_screen(game, code, "start", "3-players", change=False)
        game.key("Return")
        expect_screen(game, code, "play", "4-play")

        game.key("3")
        for letter in letters:
            game.key(letter.lower())
        expect_screen(game, code, "play", "5-solved", change=False)

        game.key("Escape")
        expect_screen(game, code, "play", "6-question", change=False)
        game.key("2")
        game.move(400, 530)   # over the continue button
        expect_screen(game, code, "score", "7-score")

        game.click()
        expect_screen(game, code, "start", "8-start-again")
        game.key("Return")
        expect_screen(game, code, "play", "9-second-game")
        game.key("Escape", "2")
        expect_screen(game, code, "score", "10-score-again")
        game.key("Return")
        game.key("Escape")
        exit_code = game.wait_exit()
        results.check(code + ": Esc on the start screen ends with code 0", exit_code == 0,
                      "exit code %r" % exit_code)
        results.check(code + ": no report lines", game.output() == b"", repr(game.output()))

# Esc on the language screen ends the program at once.
with Session() as game:
    game.find_window("Quelvora")
    game.key("Escape")
    exit_code = game.wait_exit()
    results.check("Esc on the language screen ends with code 0", exit_code == 0,
                  "exit code %r" % exit_code)
    results.check("Esc on the language screen: no report lines", game.output() == b"",
                  repr(game.output()))

print("screenshots in " + SHOTS)
results.finish()
