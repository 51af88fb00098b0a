"""The program's window, captions, close request, icon warning and the
iconified loop, on the real program under Xvfb."""
import os
import time

from harness import Results, Session

results = Results()

# A normal start: 800 x 600 at the centred position, the title once started,
# nothing on standard output, and the close request ends it with code 0.
with Session() as game:
    window = game.find_window("Quelvora")
    results.check("caption becomes the title", window is not None,
                  "captions: %r" % game.window_captions())
    if window is not None:
        x, y, w, h = game.geometry(window)
        results.check("window is 800 x 600 at the centre", (x, y, w, h) == (0, 0, 800, 600),
                      "geometry %r" % ((x, y, w, h),))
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
        time.sleep(3.0)
        idle = game.cpu_seconds() - idle_before
        print("processor time: %.3f s in 2 s drawing, %.3f s in 3 s iconified" % (busy, idle))
        results.check("iconified loop uses next to no processor", idle <= 0.03,
                      "%.3f s in 3 s" % idle)
        game.restore(window)
        time.sleep(0.3)
        results.check("still running after restore", game.game.poll() is None)

        game.send_close_request(window)
        code = game.wait_exit()
        results.check("close request ends with exit code 0", code == 0, "exit code %r" % code)
        results.check("no report lines", game.output() == b"", repr(game.output()))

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
