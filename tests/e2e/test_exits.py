"""The program's own exit, again and again: started and ended by Esc on the
language screen, by the window's close request on the start screen, and by
the close request on the play screen after a spin (the countdown running,
sounds just played). Every exit must come with code 0, no report line and
nothing of a crash on standard error, and within a bound: a program that
crashes or hangs on its way out, now and then, fails here.

QUELVORA_EXIT_ROUNDS sets how many times each way is taken (default 6);
QUELVORA_EXIT_SESSIONS how many programs run at a time (default 3).
"""
import os
import time
from concurrent.futures import ThreadPoolExecutor

from harness import (SLOWDOWN, WINDOWS, Results, Session, one_puzzle, screen_shown, shots_folder,
                     spin_over, wheel_shows)

PUZZLE = b"SUNNY DAY;Phrase\n"
SHOTS = shots_folder("exits")
ROUNDS = int(os.environ.get("QUELVORA_EXIT_ROUNDS", "6"))
SESSIONS = int(os.environ.get("QUELVORA_EXIT_SESSIONS", "3"))
# From the last input to the end of the process. Under Wine on Xvfb SDL_Quit
# alone takes 2 to 4 s; on a loaded machine every step takes longer.
EXIT_SECONDS = 40.0 if WINDOWS else 20.0


def esc_on_the_language_screen(game, window, shot):
    game.key("Escape")


def close_on_the_start_screen(game, window, shot):
    game.key("1")
    game.shoot_until(shot, lambda p: screen_shown(p) == "start")
    game.send_close_request(window)


def close_on_the_play_screen_after_a_spin(game, window, shot):
    game.key("1")
    game.key("1", "Return")
    game.shoot_until(shot, lambda p: screen_shown(p) == "play" and wheel_shows(p, "00b.png"))
    game.key("1")
    game.shoot_until(shot, spin_over)
    game.send_close_request(window)


WAYS = (esc_on_the_language_screen, close_on_the_start_screen, close_on_the_play_screen_after_a_spin)


def one_exit(way, round_number):
    """Starts the program, takes one way out; what went wrong, or None."""
    name = "%s-%d" % (way.__name__, round_number)
    shot = os.path.join(SHOTS, name + ".png")
    with Session(prepare=one_puzzle(PUZZLE)) as game:
        window = game.find_window("Quelvora")
        if window is None:
            return "%s: no window (exit code %r)" % (name, game.game.poll())
        way(game, window, shot)
        began = time.monotonic()
        try:
            code = game.wait_exit(timeout=EXIT_SECONDS)
        except Exception:
            return "%s: still running %.0f s after the way out" % (name, EXIT_SECONDS * SLOWDOWN)
        took = time.monotonic() - began
        errors = game.error_output().strip()
        if code != 0 or game.output() != b"" or errors:
            return "%s: exit code %r after %.1f s, output %r, standard error %r" % (
                name, code, took, game.output(), errors[-400:])
    return None


results = Results()
started = time.monotonic()
with ThreadPoolExecutor(max_workers=SESSIONS) as pool:
    runs = [(way, pool.submit(one_exit, way, n)) for n in range(ROUNDS) for way in WAYS]
    faults = {way: [] for way in WAYS}
    for way, run in runs:
        fault = run.result()
        if fault:
            faults[way].append(fault)
for way in WAYS:
    results.check("%d exits by %s, each with code 0 and nothing else"
                  % (ROUNDS, way.__name__.replace("_", " ")),
                  not faults[way], "; ".join(faults[way]))
print("%d starts and exits in %.0f s" % (ROUNDS * len(WAYS), time.monotonic() - started))
results.finish()
