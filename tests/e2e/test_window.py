"""The program's window, captions, close request, icon warning and the
iconified loop, on the real program under Xvfb."""
import os
import time

from PIL import Image

from harness import REAL_DATA, SLOWDOWN, WINDOWS, Results, Session, pixel, shots_folder

SHOTS = shots_folder("window")
results = Results()

# A normal start: 800 x 600 at the centred position, the title once started,
# nothing on standard output, and the close request ends it with code 0.
with Session() as game:
    window = game.find_window("Quelvora")
    results.check("caption becomes the title", window is not None,
                  "captions: %r" % game.window_captions())
    if window is not None:
        drawn = game.drawing_window()
        geometry = game.geometry(drawn) if drawn else None
        results.check("window is 800 x 600 at the centre", geometry == (0, 0, 800, 600),
                      "geometry %r" % (geometry,))
        results.check("caption shows once", game.window_captions().count("Quelvora") == 1,
                      "captions: %r" % game.window_captions())

        # Iconified, the loop blocks in the window system and uses next to no processor.
        time.sleep(0.5)
        busy_before = game.cpu_seconds()
        time.sleep(2.0)
        busy = game.cpu_seconds() - busy_before
        game.iconify(window)
        time.sleep(0.5)
        idle_before = game.cpu_seconds()
        loop_before = game.cpu_seconds(main_thread_only=True)
        time.sleep(3.0)
        idle = game.cpu_seconds() - idle_before
        loop = game.cpu_seconds(main_thread_only=True) - loop_before
        print("processor time: %.3f s in 2 s drawing; iconified 3 s: %.3f s main loop, "
              "%.3f s whole process (with the audio thread)" % (busy, loop, idle))
        # Two clock ticks of 10 ms: the wait still looks at SDL's queue four
        # times a second. A sanitizer build does that work some times slower.
        results.check("iconified loop uses next to no processor", loop <= 0.02 * SLOWDOWN,
                      "%.3f s in 3 s" % loop)
        game.restore(window)
        time.sleep(0.3)
        results.check("still running after restore", game.game.poll() is None)

        game.send_close_request(window)
        code = game.wait_exit()
        results.check("close request ends with exit code 0", code == 0, "exit code %r" % code)
        results.check("no report lines", game.output() == b"", repr(game.output()))

# On a larger desktop the window is centred on it. Not for the Windows
# program under Wine: SDL's full-screen mode asks Windows for an 800 x 600
# display mode, which Wine cannot set on Xvfb's one-size screen; its window
# then covers the whole 1024 x 768 screen and nothing drawn shows (measured).
def larger_desktop():
    with Session(screen="1024x768x24") as game:
        window = game.find_window("Quelvora")
        drawn = game.drawing_window() if window is not None else None
        geometry = game.geometry(drawn) if drawn else None
        results.check("1024 x 768 desktop: window at (112, 84)", geometry == (112, 84, 800, 600),
                      "geometry %r" % (geometry,))
        with Image.open(os.path.join(REAL_DATA, "img/idioma/background.png")) as background:
            corner = background.convert("RGB").getpixel((3, 3))

        def drawn_in_window(shot):
            return pixel(shot, 112 + 3, 84 + 3) == corner and pixel(shot, 50, 50) == (0, 0, 0)

        shot, drawn_there = game.shoot_until(os.path.join(SHOTS, "large.png"), drawn_in_window)
        results.check("1024 x 768 desktop: the screen is drawn where the window is",
                      drawn_there,
                      "%r %r, see %s" % (pixel(shot, 115, 87), pixel(shot, 50, 50), shot))
        if window is not None:
            game.send_close_request(window)
            results.check("1024 x 768 desktop: exit code 0", game.wait_exit() == 0)


if WINDOWS:
    print("skipped under Wine: the 1024 x 768 desktop (Wine cannot set the 800 x 600 mode on Xvfb)")
else:
    larger_desktop()

# A missing window icon is one warning line with SDL's text and nothing else.
with Session(prepare=lambda data: os.remove(os.path.join(data, "img", "wicon.bmp"))) as game:
    window = game.find_window("Quelvora")
    results.check("runs without its icon", window is not None)
    if window is not None:
        game.send_close_request(window)
        code = game.wait_exit()
        results.check("icon warning: exit code 0", code == 0, "exit code %r" % code)
        results.check("icon warning: exactly one line",
                      game.output() == b"Warning: Couldn't open data/img/wicon.bmp\n",
                      repr(game.output()))

results.finish()
