"""What a desktop sees of the program: its captions while it loads and once
it runs, and the play screen iconified and restored. While iconified nothing
is drawn, the main loop waits without using the processor and the countdown
pauses; restored, the program draws and counts again. The data folder holds
one known puzzle."""
import os
import time

from PIL import Image, ImageChops

from harness import (COUNTDOWN_BOX, SLOWDOWN, Results, Session, countdown_blank, one_puzzle, screen_shown,
                     shots_folder, wheel_shows)

PUZZLE = b"SUNNY DAY;Phrase\n"
SHOTS = shots_folder("desktop")
ICONIFIED_SECONDS = 3.0

results = Results()


def countdown_shown(path):
    """The countdown's box of a screenshot as raw pixels, or None while it
    is blank."""
    if countdown_blank(path):
        return None
    with Image.open(path) as shot:
        return shot.convert("RGB").crop(COUNTDOWN_BOX).tobytes()


def same_screen(a, b):
    with Image.open(a) as first, Image.open(b) as second:
        return ImageChops.difference(first.convert("RGB"), second.convert("RGB")).getbbox() is None


def count_cycle(game, path):
    """Watches the countdown until it shows a value it showed before: its
    values in the order shown, one picture each, the last one shown now. A
    single player's count runs from 08 to 00 and starts again at the
    time-up, so the cycle closes within ten seconds."""
    seen = []
    deadline = time.monotonic() + 15.0 * SLOWDOWN
    while time.monotonic() < deadline:
        game.screenshot(path)
        value = countdown_shown(path)
        if value is not None and (not seen or seen[-1] != value):
            if value in seen:
                return seen[seen.index(value):] + seen[:seen.index(value)], value
            seen.append(value)
        time.sleep(0.03)
    return seen, None


with Session(prepare=one_puzzle(PUZZLE), watch_captions=True) as game:
    window = game.find_window("Quelvora")
    results.check("caption becomes the title", window is not None,
                  "captions: %r" % game.window_captions())
    captions = game.captions()
    results.check("caption \"Cargando...\" while loading, then \"Quelvora\"",
                  captions[-2:] == ["Cargando...", "Quelvora"], repr(captions))

    game.key("1")              # English
    game.key("1", "Return")    # one player, start
    path, shown = game.shoot_until(os.path.join(SHOTS, "play.png"),
                                   lambda p: screen_shown(p) == "play" and wheel_shows(p, "00b.png"))
    results.check("the play screen shows", shown, "see " + path)

    # Learns the countdown's pictures over one cycle, then iconifies just
    # after a step of the count.
    game.start_desktop()
    cycle, now = count_cycle(game, os.path.join(game.root, "count.png"))
    results.check("the countdown counts a whole cycle", now is not None,
                  "%d values seen" % len(cycle))
    if now is not None:
        game.iconify(window)
        time.sleep(0.5)
        before = game.screenshot(os.path.join(SHOTS, "iconified-first.png"))
        loop_before = game.cpu_seconds(main_thread_only=True)
        time.sleep(ICONIFIED_SECONDS)
        loop = game.cpu_seconds(main_thread_only=True) - loop_before
        after = game.screenshot(os.path.join(SHOTS, "iconified-last.png"))
        results.check("iconified: nothing is drawn", same_screen(before, after),
                      "see %s and %s" % (before, after))
        # As in test_window: two clock ticks of 10 ms.
        results.check("iconified: the main loop uses next to no processor", loop <= 0.02 * SLOWDOWN,
                      "%.3f s in %.0f s" % (loop, ICONIFIED_SECONDS))

        restored = time.monotonic()
        game.restore(window)
        path, drawn = game.shoot_until(os.path.join(SHOTS, "restored.png"),
                                       lambda p: screen_shown(p) == "play" and countdown_shown(p))
        shown = time.monotonic() - restored
        results.check("restored: the play screen is drawn again", drawn, "see " + path)
        value = countdown_shown(path)
        # Paused, the count has gone on only since the restore (under Wine
        # the first frame shows some seconds after it), and by one more step
        # that a busy machine may let in between the step seen and the
        # iconify; running on, it would be over three steps further. Nine
        # values make the cycle, so a restore slower than four seconds
        # cannot be judged.
        steps = (cycle.index(value) - cycle.index(now)) % len(cycle) if value in cycle else None
        paused = steps is not None and shown < 4.0 and steps <= int(shown) + 2
        print("restored: first frame %.2f s after the restore, the count %r steps on" % (shown, steps))
        results.check("the countdown pauses while iconified", paused,
                      "%r steps in %.1f s iconified and %.1f s to the first frame after, see %s"
                      % (steps, ICONIFIED_SECONDS + 0.5, shown, path))
        path, counts = game.shoot_until(os.path.join(SHOTS, "counting.png"),
                                        lambda p: countdown_shown(p) not in (None, value), timeout=3.0)
        results.check("restored: the countdown counts again", counts, "see " + path)

        game.send_close_request(window)
        code = game.wait_exit()
        results.check("close request ends with exit code 0", code == 0, "exit code %r" % code)
        results.check("no report lines", game.output() == b"", repr(game.output()))

results.finish()
