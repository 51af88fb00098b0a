"""Measures the real program under Xvfb (through tests/e2e/harness.py):

  first frame     from just before the process is started to the first poll
                  of the X server that finds the language screen on the
                  display (sample points where its background differs from
                  every other screen's match it); the poll reads one pixel
                  per point, every 2 ms or so. The time until the window has
                  the caption "Quelvora" (start-up over, the main loop about
                  to draw) is shown beside it.
  language choice from the key press (xdotool's return) to the start screen
                  on the display: the choice itself plus up to one 20 ms
                  pass of waiting and one drawn pass. The choice alone is
                  timed in-process by quelvora_bench.
  peak memory     VmHWM of the process after a whole game: language, start,
                  a puzzle played and solved, the next puzzle, the exit
                  question, the score screen and back to the start screen.
  processor       user + system time per second of wall time, of the main
                  thread and of the whole process (SDL's audio thread mixes
                  whatever the loop does), on the play screen while nobody
                  touches it (the countdown runs and passes the turn) and
                  while the window is iconified; the X server's own time
                  beside it for context.

    /usr/bin/python3 bench/measure.py [BUILD_DIR] [--runs N] [--seconds S]
    /usr/bin/python3 bench/measure.py --windows [FOLDER] [--runs N] [--seconds S]

BUILD_DIR defaults to build/ of the source tree; it must hold quelvora and data/.
With --windows it measures the Windows program under Wine instead: FOLDER
(default build-windows/e2e/unpacked/Quelvora, the zip as .ci/stages/50-windows.sh
unpacks it) holds quelvora.exe and data/; the session runs on a clone of
build-windows/wineprefix and iconifies with build-windows/e2e/desktop_helper.exe,
both made by that stage (QUELVORA_WINE_PREFIX and QUELVORA_DESKTOP_HELPER
name others). The first frame then includes Wine's start-up in
the program's process and, for the first start only, the wineserver's and
Wine's desktop's; the processor and memory figures are the program's
process alone, which Wine's own libraries run in. There are no goals for
them, since Wine is not Windows.
"""
import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)

parser = argparse.ArgumentParser(description="start-up, language choice, memory and processor time of quelvora")
parser.add_argument("build_dir", nargs="?", default=os.path.join(SOURCE, "build"))
parser.add_argument("--runs", type=int, default=5, help="starts for the first-frame time")
parser.add_argument("--seconds", type=float, default=5.0, help="length of each processor-time window")
parser.add_argument("--windows", nargs="?", metavar="FOLDER", default=None,
                    const=os.path.join(SOURCE, "build-windows", "e2e", "unpacked", "Quelvora"),
                    help="measure the Windows program of FOLDER under Wine")
options = parser.parse_args()

os.environ["QUELVORA_BUILD_DIR"] = os.path.abspath(options.build_dir)
if options.windows:
    os.environ.update(QUELVORA_E2E_PLATFORM="windows", QUELVORA_WINDOWS_DIR=os.path.abspath(options.windows))
    os.environ.setdefault("QUELVORA_WINE_PREFIX", os.path.join(SOURCE, "build-windows", "wineprefix"))
    os.environ.setdefault("QUELVORA_DESKTOP_HELPER",
                          os.path.join(SOURCE, "build-windows", "e2e", "desktop_helper.exe"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))

from harness import BACKGROUNDS, PROGRAM, REAL_DATA, Session, one_puzzle  # noqa: E402
from PIL import Image  # noqa: E402
from Xlib import X  # noqa: E402

# One known English puzzle, so that the game can be solved by keys.
PUZZLE = b"SUNNY DAY;Phrase\n"
LETTERS = "sunyda"
SPIN_SECONDS = 2.6
GOALS = {"first": 300.0, "choice": 100.0, "memory": 64.0, "idle": 5.0}


def telling_points(name, count=16):
    """Points of a 20-pixel grid where the screen's background differs
    from every other background, with the colour each should show."""
    grid = [(10 + 20 * i, 8 + 20 * j) for j in range(30) for i in range(40)]
    pictures = {}
    for screen, relative in BACKGROUNDS.items():
        with Image.open(os.path.join(REAL_DATA, relative)) as picture:
            pictures[screen] = picture.convert("RGB")
    own = pictures[name]
    points = []
    for p in grid:
        colour = own.getpixel(p)
        if all(max(abs(a - b) for a, b in zip(colour, other.getpixel(p))) > 24
               for screen, other in pictures.items() if screen != name):
            points.append((p, colour))
    step = max(1, len(points) // count)
    return points[::step][:count]


class Display:
    """Reads single pixels of the X screen, one round trip each."""

    def __init__(self, session):
        self.session = session
        self.root = session.x.screen().root

    def pixel(self, x, y):
        data = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return (data[2], data[1], data[0])

    def shows(self, points, share=0.75):
        same = 0
        for (x, y), colour in points:
            if max(abs(a - b) for a, b in zip(self.pixel(x, y), colour)) <= 8:
                same += 1
        return same >= share * len(points)

    def wait_for(self, points, start, timeout=10.0):
        """Milliseconds from start until the points show, or None."""
        while time.monotonic() - start < timeout:
            if self.shows(points):
                return (time.monotonic() - start) * 1000.0
            if self.session.game.poll() is not None:
                return None
            time.sleep(0.002)
        return None


def caption_time(session, start, timeout=10.0):
    """Milliseconds from start until a window has the caption "Quelvora"."""
    while time.monotonic() - start < timeout:
        for window in session.top_windows():
            try:
                if window.get_wm_name() == "Quelvora":
                    return (time.monotonic() - start) * 1000.0
            except Exception:
                continue
        time.sleep(0.002)
    return None


def first_frame(session, display, language):
    start = time.monotonic()
    session.start_game()
    caption = caption_time(session, start)
    shown = display.wait_for(language, start)
    return shown, caption


def stop_game(session):
    window = session.find_window("Quelvora", timeout=2.0)
    if window is not None:
        session.send_close_request(window)
        session.wait_exit()


def process_seconds(pid, thread=None):
    path = "/proc/%d/stat" % pid if thread is None else "/proc/%d/task/%d/stat" % (pid, thread)
    with open(path) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def processor_share(session, seconds):
    """Per cent of one core: main thread, whole process, X server."""
    pid = session.game.pid
    before = (process_seconds(pid, pid), process_seconds(pid), process_seconds(session.xvfb.pid))
    began = time.monotonic()
    time.sleep(seconds)
    after = (process_seconds(pid, pid), process_seconds(pid), process_seconds(session.xvfb.pid))
    wall = time.monotonic() - began
    return tuple(100.0 * (b - a) / wall for a, b in zip(before, after))


def peak_memory_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return None


def verdict(value, goal, unit=""):
    """The goal and whether the value meets it; under Wine there are none."""
    if options.windows:
        return "(no goal under Wine)"
    return "goal %.0f%s  %s" % (goal, unit, "ok" if value is not None and value <= goal else "OVER")


def main():
    language = telling_points("language")
    start_screen = telling_points("start")
    session = Session(prepare=one_puzzle(PUZZLE))
    try:
        session.start_display()
        display = Display(session)
        frames, captions = [], []
        for run in range(options.runs):
            shown, caption = first_frame(session, display, language)
            if shown is None:
                print("the language screen never showed; output: %r" % session.output())
                return 1
            frames.append(shown)
            captions.append(caption)
            if run < options.runs - 1:
                stop_game(session)

        began = time.monotonic()
        session.key("1", pause=0)
        choice = display.wait_for(start_screen, began)

        session.key("1", "Return")
        time.sleep(1.0)
        idle = processor_share(session, options.seconds)
        window = session.find_window("Quelvora")
        session.iconify(window)
        time.sleep(0.5)
        iconified = processor_share(session, options.seconds)
        session.restore(window)
        time.sleep(0.3)

        # The rest of a game: spin, a consonant, solve, the next puzzle,
        # the exit question, the score screen, back to the start screen.
        session.key("1")
        time.sleep(SPIN_SECONDS)
        session.key("n", "3", *LETTERS)
        session.key("3", "Escape", "2")
        time.sleep(0.3)
        session.key("Return")
        time.sleep(0.3)
        memory = peak_memory_mb(session.game.pid)
        stop_game(session)
        output = session.output()
    finally:
        session.stop()

    print("program: " + PROGRAM + (" under Wine" if options.windows else ""))
    print("first frame shown, each start: " + " ".join("%.1f" % frame for frame in frames) + " ms")
    print("first frame shown        median %6.1f ms  max %6.1f ms  (%d starts; caption "
          "\"Quelvora\" median %.1f ms)   %s"
          % (statistics.median(frames), max(frames), len(frames), statistics.median(captions),
             verdict(max(frames), GOALS["first"], " ms")))
    print("language choice, key to start screen shown  %6.1f ms   %s"
          % (choice if choice is not None else float("nan"), verdict(choice, GOALS["choice"], " ms")))
    print("peak resident memory (VmHWM) over a game   %6.1f MB   %s"
          % (memory, verdict(memory, GOALS["memory"], " MB")))
    print("idle play screen, %% of one core: main thread %5.2f  process %5.2f  (X server %5.2f)   %s"
          % (idle + (verdict(idle[1], GOALS["idle"]),)))
    print("iconified,        %% of one core: main thread %5.2f  process %5.2f  (X server %5.2f)"
          % iconified)
    print("load average of the machine meanwhile: %.2f %.2f %.2f" % os.getloadavg())
    if output:
        print("the program reported: %r" % output)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
