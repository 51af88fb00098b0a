"""Runs the real quelvora program under Xvfb and drives it as a player would.

A Session prepares a data folder (a link to the build's data tree, or a copy
that a test may break), starts its own Xvfb on a display number that Xvfb
picks itself, starts the program there, and offers keys, pointer moves,
clicks, iconify/restore, the window's close request and screenshots. Every
process it started is stopped by process id when the session ends.

The same tests drive the Linux program (build/quelvora) or the Windows one
(quelvora.exe of the unpacked zip, under Wine): QUELVORA_E2E_PLATFORM=windows
chooses the latter, and PLATFORM then says where the program and its data
are, how it is started and where its report lines land.

Input is followed by a short fixed pause, which keeps it in order; a check
that expects the screen to change does not rely on that pause but takes
screenshots until the screen shows what it expects (Session.shoot_until),
since on a loaded machine the program can take seconds to get there.
"""
import functools
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time

from Xlib import X, display as xdisplay, protocol

# The Linux build: its program, its data tree and the test tools (sound
# files are made by its sound_file_maker for either platform).
BUILD_DIR = os.path.abspath(os.environ.get("QUELVORA_BUILD_DIR", os.getcwd()))
SCREEN = "800x600x24"


class LinuxProgram:
    """build/quelvora, started directly; its report lines are its standard
    output, which the session captures."""

    name = "linux"

    def __init__(self, build_dir):
        self.program = os.path.join(build_dir, "quelvora")
        self.data = os.path.join(build_dir, "data")
        self.output_dir = build_dir

    def prepare(self, session):
        pass

    def command(self, session):
        return [self.program]

    def environment(self, session, env):
        return env

    def output_path(self, session, env):
        return session.captured_stdout_path

    def error_path(self, session, env):
        return session.captured_stderr_path

    def lines(self, raw):
        """The report lines as the program wrote them, from the bytes in
        its output file."""
        return raw

    def as_read(self, content):
        """A text file's bytes as the program's reader gets them: the C
        runtime reads Linux text files byte for byte."""
        return content

    def stop(self, session):
        pass


# How every Wine program of the tests starts: with the address space laid
# out without randomization, since Debian's Wine has no preloader to reserve
# Windows' fixed addresses first, and about one start in 4000 would find
# its loader's heap, placed at random, over the page of Windows' shared
# user data and end before the program runs (tests/windows/wine_run.sh.in).
WINE = ["setarch", "-R", "wine"]


class WindowsProgram:
    """quelvora.exe of the unpacked zip, under Wine. Each session has a
    folder of its own holding links to the program and its DLLs beside its
    data tree, since SDL's start-up library writes stdout.txt and stderr.txt
    into the program's folder and the program reads data/ from its working
    folder. Each session also runs on a clone of the run's Wine prefix
    (hard links but for the registry, which Wine writes to as it runs): a
    prefix has one wineserver, and Wine's desktop process stays on the X
    display of the first program that needed it, so sessions on displays
    of their own that shared a prefix would lose their desktop with the
    first session's Xvfb."""

    name = "windows"
    # Wine's own messages (fixme:, err:) are not the program's.
    WINE_ENVIRONMENT = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}

    def __init__(self, folder, prefix, helper):
        self.folder = folder
        self.program = os.path.join(folder, "quelvora.exe")
        self.data = os.path.join(folder, "data")
        self.prefix = prefix
        self.helper = helper
        self.output_dir = os.environ.get("QUELVORA_E2E_OUTPUT") or os.path.dirname(folder)

    def prepare(self, session):
        # The program and its DLLs only: a report file left in the folder
        # would otherwise be one file shared by every session.
        for name in os.listdir(self.folder):
            source = os.path.join(self.folder, name)
            if not name.lower().endswith((".exe", ".dll")) or not os.path.isfile(source):
                continue
            link_or_copy(source, os.path.join(session.root, name))
        session.prefix = clone_prefix(self.prefix)

    def command(self, session):
        return WINE + [os.path.join(session.root, "quelvora.exe")]

    def environment(self, session, env):
        env.update(self.WINE_ENVIRONMENT)
        env["WINEPREFIX"] = session.prefix
        return env

    @staticmethod
    def redirected(env):
        """Whether SDL's start-up library writes the program's standard
        output and error into files beside the program: unless
        SDL_STDIO_REDIRECT is set to what reads as the number 0."""
        value = env.get("SDL_STDIO_REDIRECT")
        if value is None:
            return True
        number = re.match(r"\s*[+-]?\d+", value)
        return bool(number and int(number.group()))

    def output_path(self, session, env):
        if self.redirected(env):
            return os.path.join(session.root, "stdout.txt")
        return session.captured_stdout_path

    def error_path(self, session, env):
        if self.redirected(env):
            return os.path.join(session.root, "stderr.txt")
        return session.captured_stderr_path

    def lines(self, raw):
        """The report lines from a text stream's bytes: every LF was written
        as CR LF. An LF without its CR is marked, so that a comparison with
        the lines expected shows it."""
        if raw.count(b"\n") != raw.count(b"\r\n"):
            return raw.replace(b"\r\n", b"\0").replace(b"\n", b"[LF without CR]\n").replace(b"\0", b"\r\n")
        return raw.replace(b"\r\n", b"\n")

    def as_read(self, content):
        """A text file's bytes as the program's reader gets them in text
        mode from mingw's C runtime: a Ctrl-Z byte ends the file, CR LF
        becomes LF, a lone CR stays."""
        return content.split(b"\x1a", 1)[0].replace(b"\r\n", b"\n")

    def stop(self, session):
        if session.prefix:
            stop_wineserver(session.prefix)
            shutil.rmtree(session.prefix, ignore_errors=True)
            session.prefix = None


def read_line_within(stream, seconds):
    """The next line of a child's unbuffered output, or b"" where none comes
    within seconds (or the child has ended): a helper that hangs fails its
    test instead of holding it until the test's own timeout. Unbuffered, so
    that no line waits in a buffer that select cannot see."""
    if not select.select([stream], [], [], seconds)[0]:
        return b""
    return stream.readline()


def link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def clone_prefix(prefix):
    """A Wine prefix of its own for one session: hard links to the run's
    prefix but for copies of its registry files, which wineserver writes to
    while the session runs, so that each session's writes stay its own."""
    clone = tempfile.mkdtemp(prefix="quelvora-wine-")
    os.rmdir(clone)
    shutil.copytree(prefix, clone, symlinks=True, copy_function=link_or_copy)
    for name in os.listdir(prefix):
        if name.endswith(".reg"):
            os.remove(os.path.join(clone, name))
            shutil.copy2(os.path.join(prefix, name), os.path.join(clone, name))
    return clone


def stop_wineserver(prefix):
    """Ends a prefix's wineserver and every Wine process it serves (the
    desktop, services); waits until they are gone."""
    env = dict(os.environ, WINEPREFIX=prefix)
    for option in ("-k", "-w"):
        try:
            subprocess.run(["wineserver", option], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
        except subprocess.TimeoutExpired:
            pass


def platform_from_environment():
    if os.environ.get("QUELVORA_E2E_PLATFORM", "linux") == "windows":
        return WindowsProgram(os.path.abspath(os.environ["QUELVORA_WINDOWS_DIR"]),
                              os.path.abspath(os.environ["QUELVORA_WINE_PREFIX"]),
                              os.path.abspath(os.environ["QUELVORA_DESKTOP_HELPER"]))
    return LinuxProgram(BUILD_DIR)


PLATFORM = platform_from_environment()
WINDOWS = PLATFORM.name == "windows"
PROGRAM = PLATFORM.program
REAL_DATA = PLATFORM.data
# Where screenshots and the evidence of failing cases go.
OUTPUT_DIR = PLATFORM.output_dir


def shots_folder(name):
    """Where a test keeps its screenshots for people to look at: the folder
    QUELVORA_SHOTS names, or e2e-shots/<name> in the build folder."""
    folder = os.environ.get("QUELVORA_SHOTS") or os.path.join(OUTPUT_DIR, "e2e-shots", name)
    os.makedirs(folder, exist_ok=True)
    return folder


def file_name(name):
    """A check's or a case's name as a file name: letters, digits and dashes
    only."""
    return re.sub(r"[^A-Za-z0-9]+", "-", name).strip("-")


def shot_file(folder, name):
    """A screenshot's path in folder, its file name made from a check's or
    a case's name."""
    return os.path.join(folder, file_name(name) + ".png")


class FailureKeeper:
    """Keeps what a failing case saw: its checks, the program's standard
    output and error and a screenshot, in a folder of the case's own under
    e2e-failures/<test>/<start time and process id> in the build folder.
    Each run has a folder of its own, so that a later run (or a passing
    one) never overwrites what an earlier failure left; nothing is made
    while every case passes."""

    def __init__(self, test):
        self.folder = os.path.join(OUTPUT_DIR, "e2e-failures", test,
                                   time.strftime("%Y%m%d-%H%M%S-") + str(os.getpid()))

    def keep(self, case, session, checks, notes=(), shot=None):
        """Copies a case's evidence out of its session before the session
        removes it; checks are (name, passed, detail), notes more lines for
        checks.txt (what was measured). shot: the case's last screenshot,
        if it took one; else the screen is shot now while its display
        still runs. Returns the case's folder."""
        folder = os.path.join(self.folder, file_name(case))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "checks.txt"), "w") as out:
            for name, passed, detail in checks:
                failure = ": " + detail if detail and not passed else ""
                out.write(("ok   " if passed else "FAIL ") + name + failure + "\n")
            for line in notes:
                out.write(line + "\n")
            out.write("exit code: %r\n" % (session.game.poll() if session.game else None))
        for path in (session.stdout_path, session.stderr_path):
            if path and os.path.exists(path):
                shutil.copy(path, folder)
        screen = os.path.join(folder, "screen.png")
        if shot and os.path.exists(shot):
            shutil.copy(shot, screen)
        elif session.x and session.xvfb and session.xvfb.poll() is None:
            try:
                session.screenshot(screen)
            except Exception:
                pass
        return folder


# A slower build (sanitizers) stretches the pauses after input and the waits
# for windows and exits by this factor.
SLOWDOWN = float(os.environ.get("QUELVORA_E2E_SLOWDOWN", "1"))
# A sanitizer's report on the program's standard error ("ERROR:
# AddressSanitizer: ...", "SUMMARY: UndefinedBehaviorSanitizer: ...").
SANITIZER_REPORT = re.compile(rb"\w+Sanitizer:")
# How long a check waits for the screen it expects (stretched by SLOWDOWN),
# and how often it looks meanwhile. Generous: on a loaded machine loading a
# language's texts, puzzles and pictures can take seconds.
WAIT_SECONDS = 10.0
POLL_SECONDS = 0.03


class Session:
    def __init__(self, copy_data=False, prepare=None, screen=SCREEN, wrapper=(), env=None,
                 display=True, watch_captions=False, platform=None):
        """copy_data: give the program its own copy of the data tree, which
        prepare(data_dir) may change before the start. wrapper: a command
        that runs the program (such as valgrind and its options). env: more
        environment variables for the program. display: False runs the
        program without an X display. watch_captions: record every caption
        a top-level window shows, from before the program starts
        (Session.captions). platform: the program to run, if not the one
        the environment names."""
        self.platform = platform or PLATFORM
        self.windows = self.platform.name == "windows"
        self.wrapper = list(wrapper)
        self.watch_captions = watch_captions
        self.caption_watcher = None
        self.env = dict(env or {})
        self.with_display = display
        self.root = tempfile.mkdtemp(prefix="quelvora-e2e-")
        self.data_dir = os.path.join(self.root, "data")
        if copy_data or prepare:
            shutil.copytree(self.platform.data, self.data_dir, symlinks=False)
            if prepare:
                prepare(self.data_dir)
        else:
            os.symlink(self.platform.data, self.data_dir)
        self.screen = screen
        self.xvfb = None
        self.game = None
        self.helper = None
        self.prefix = None
        self.display_name = None
        self.x = None
        self.stdout_file = None
        # What the session captures of the process it starts; on Windows the
        # program's own files are stdout.txt and stderr.txt beside it.
        capture = "wine-%s.txt" if self.windows else "%s.txt"
        self.captured_stdout_path = os.path.join(self.root, capture % "stdout")
        self.captured_stderr_path = os.path.join(self.root, capture % "stderr")
        self.stdout_path = self.captured_stdout_path
        self.stderr_path = self.captured_stderr_path
        self.exit_code = None
        self.platform.prepare(self)

    # -- lifetime ---------------------------------------------------------
    def __enter__(self):
        try:
            if self.with_display:
                self.start_display()
                if self.watch_captions and self.windows:
                    self.caption_watcher = WineCaptionWatcher(self)
                elif self.watch_captions:
                    self.caption_watcher = CaptionWatcher(self.display_name)
            self.start_game()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def start_display(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display_name = ":" + number.decode().strip()
        self.x = xdisplay.Display(self.display_name)

    def start_game(self, extra_env=None):
        env = dict(os.environ)
        if self.display_name:
            env["DISPLAY"] = self.display_name
        else:
            env.pop("DISPLAY", None)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        env.pop("SDL_VIDEODRIVER", None)
        env.update(self.env)
        if extra_env:
            env.update(extra_env)
        env = self.platform.environment(self, env)
        self.stdout_path = self.platform.output_path(self, env)
        self.stderr_path = self.platform.error_path(self, env)
        self.stdout_file = open(self.captured_stdout_path, "wb")
        # Kept only to look for a sanitizer's report when the session ends.
        with open(self.captured_stderr_path, "wb") as stderr_file:
            self.game = subprocess.Popen(
                self.wrapper + self.platform.command(self), cwd=self.root, env=env,
                stdin=subprocess.DEVNULL, stdout=self.stdout_file, stderr=stderr_file,
                start_new_session=True)

    def stop(self):
        for proc in (self.game, self.helper):
            if proc and proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                proc.wait()
        if self.game and self.exit_code is None:
            self.exit_code = self.game.returncode
        if self.caption_watcher:
            self.caption_watcher.stop()
            self.caption_watcher = None
        self.platform.stop(self)
        if self.xvfb and self.xvfb.poll() is None:
            os.killpg(self.xvfb.pid, signal.SIGKILL)
            self.xvfb.wait()
        if self.stdout_file:
            self.stdout_file.close()
        reports = self.sanitizer_reports()
        if self.x:
            try:
                self.x.close()
            except Exception:
                pass
            self.x = None
        shutil.rmtree(self.root, ignore_errors=True)
        if reports:
            print("FAIL sanitizer report of the program:\n" + reports)
            raise SystemExit(1)

    def sanitizer_reports(self):
        """The program's standard error if it holds a sanitizer's report
        (sanitized builds only), else an empty text."""
        try:
            with open(self.stderr_path, "rb") as err:
                text = err.read()
        except OSError:
            return ""
        return text.decode(errors="replace") if SANITIZER_REPORT.search(text) else ""

    # -- the program ------------------------------------------------------
    def wait_exit(self, timeout=10.0):
        """Waits for the program to end; returns its exit code."""
        self.exit_code = self.game.wait(timeout=timeout * SLOWDOWN)
        return self.exit_code

    def raw_output(self):
        """The bytes of the program's standard output so far; empty while
        (or once) there is no file of it."""
        if self.stdout_file and not self.stdout_file.closed:
            self.stdout_file.flush()
        try:
            with open(self.stdout_path, "rb") as out:
                return out.read()
        except FileNotFoundError:
            return b""

    def output(self):
        """Everything the program wrote on standard output, as bytes, its
        lines ended by LF on either platform."""
        return self.platform.lines(self.raw_output())

    def error_output(self):
        """Everything the program wrote on standard error so far, as bytes."""
        try:
            with open(self.stderr_path, "rb") as err:
                return err.read()
        except FileNotFoundError:
            return b""

    def cpu_seconds(self, main_thread_only=False):
        """Processor time (user + system) the program has used so far, by
        the whole process or by its main thread alone (SDL's audio thread
        keeps mixing whatever the main loop does)."""
        return cpu_seconds(self.game.pid, main_thread_only)

    # -- windows ----------------------------------------------------------
    def top_windows(self):
        return self.x.screen().root.query_tree().children

    def find_window(self, caption, timeout=10.0):
        """The top-level window whose name is caption, once it has it."""
        deadline = time.time() + timeout * SLOWDOWN
        while time.time() < deadline:
            for window in self.top_windows():
                try:
                    if window.get_wm_name() == caption:
                        return window
                except Exception:
                    continue
            if self.game.poll() is not None:
                return None
            time.sleep(0.05)
        return None

    def captions(self, last="Quelvora"):
        """Every caption the program's window, which shows last now, has
        shown so far, in order, a repeated one once (needs watch_captions)."""
        return self.caption_watcher.seen(last)

    def window_captions(self):
        names = []
        for window in self.top_windows():
            try:
                name = window.get_wm_name()
            except Exception:
                continue
            if name:
                names.append(name)
        return names

    def drawing_window(self, timeout=5.0):
        """The window the program draws into: in full-screen mode SDL keeps
        it inside a mapped window that covers the screen; under Wine it is
        the program's top-level window itself."""
        if self.windows:
            return self.find_window("Quelvora", timeout)
        deadline = time.time() + timeout * SLOWDOWN
        while time.time() < deadline:
            for window in self.top_windows():
                attributes = window.get_attributes()
                if attributes.override_redirect and attributes.map_state == X.IsViewable:
                    children = window.query_tree().children
                    if children:
                        return children[0]
            time.sleep(0.05)
        return None

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        geo = window.get_geometry()
        pos = window.translate_coords(self.x.screen().root, 0, 0)
        return (-pos.x, -pos.y, geo.width, geo.height)

    def send_close_request(self, window):
        """The window manager's close request: WM_DELETE_WINDOW."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=window, client_type=protocols,
            data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.x.flush()

    def iconify(self, window):
        """Iconifies the program's window as the desktop does: on X11 it is
        unmapped; under Wine a window of a helper's takes its place and the
        helper sends it WM_SYSCOMMAND SC_MINIMIZE, as a taskbar does."""
        if self.windows:
            self.desktop("minimize")
            return
        window.unmap()
        self.x.sync()

    def restore(self, window):
        if self.windows:
            self.desktop("restore")
            return
        window.map()
        self.x.sync()

    def start_desktop(self):
        """Starts the desktop helper that iconifies and restores under Wine
        (its window takes the keyboard), so that the first iconify does not
        wait for Wine to start it; nothing to start on X11."""
        if self.windows:
            self.desktop(None)

    def desktop(self, command):
        """Has the desktop helper (started at its first use) carry out a
        command on the program's window; fails unless the helper answers
        "ok"."""
        if self.helper is None:
            self.helper = subprocess.Popen(
                WINE + [self.platform.helper, "Quelvora"], cwd=self.root,
                env=self.platform.environment(self, dict(os.environ, DISPLAY=self.display_name)),
                stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                start_new_session=True, bufsize=0)
            self._helper_answer("ready")
        if command is None:
            return
        self.helper.stdin.write(command.encode() + b"\n")
        self.helper.stdin.flush()
        self._helper_answer("ok")

    def _helper_answer(self, expected):
        answer = read_line_within(self.helper.stdout, 10 * SLOWDOWN).decode(errors="replace").strip()
        if answer != expected:
            raise RuntimeError("desktop helper: expected %r, got %r" % (expected, answer))

    # -- input (XTEST, as a real keyboard and mouse) -----------------------
    def xdotool(self, *args):
        env = dict(os.environ, DISPLAY=self.display_name)
        subprocess.run(["xdotool"] + [str(a) for a in args], env=env,
                       check=True, stdout=subprocess.DEVNULL)

    def key(self, *names, pause=0.08):
        for name in names:
            self.xdotool("key", name)
            time.sleep(pause * SLOWDOWN)

    def move(self, x, y, pause=0.08):
        self.xdotool("mousemove", x, y)
        time.sleep(pause * SLOWDOWN)

    def click(self, x=None, y=None, button=1, pause=0.08):
        if x is not None:
            self.move(x, y)
        self.xdotool("click", button)
        time.sleep(pause * SLOWDOWN)

    def screenshot(self, path):
        """The whole screen, read from the X server, as a PNG file at path.
        Xvfb's 24-bit screen holds a pixel in 32 bits, blue first."""
        from PIL import Image
        root = self.x.screen().root
        size = root.get_geometry()
        image = root.get_image(0, 0, size.width, size.height, X.ZPixmap, 0xFFFFFFFF)
        if image.depth != 24 or len(image.data) != 4 * size.width * size.height:
            raise RuntimeError("screenshot: expected a 24-bit screen of 32-bit pixels")
        Image.frombytes("RGB", (size.width, size.height), image.data, "raw", "BGRX").save(path)
        return path

    def shoot_until(self, path, test, timeout=WAIT_SECONDS, interval=POLL_SECONDS):
        """Takes screenshots to path until test(path) holds, timeout seconds
        (stretched by SLOWDOWN) have passed or the program has ended; the
        screen of an ended program is judged once more. Returns (path,
        whether test held). The last screenshot stays at path, so that a
        failed check can name it. A check that expects the screen to change
        waits here instead of shooting once after a fixed pause."""
        deadline = time.monotonic() + timeout * SLOWDOWN
        while True:
            ended = self.game.poll() is not None
            self.screenshot(path)
            if test(path):
                return path, True
            if ended or time.monotonic() >= deadline:
                return path, False
            time.sleep(interval)


class CaptionWatcher:
    """Records the captions of top-level windows as they change, on an X
    connection of its own served by a thread: each window is watched from
    its creation on, so that a caption shown only while the program loads
    is seen too."""

    def __init__(self, display_name):
        self.x = xdisplay.Display(display_name)
        self.names = [self.x.intern_atom(name) for name in ("WM_NAME", "_NET_WM_NAME")]
        self.lock = threading.Lock()
        # By window: its captions in order.
        self.history = {}
        self.running = True
        self.x.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.x.sync()
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def _note(self, window):
        try:
            name = window.get_wm_name()
        except Exception:
            return
        with self.lock:
            names = self.history.setdefault(window.id, [])
            if name and (not names or names[-1] != name):
                names.append(name)

    def _watch(self):
        while self.running:
            try:
                event = self.x.next_event()
            except Exception:
                return
            if event.type == X.CreateNotify:
                try:
                    event.window.change_attributes(event_mask=X.PropertyChangeMask)
                except Exception:
                    continue
                self._note(event.window)
            elif event.type == X.PropertyNotify and event.atom in self.names:
                self._note(event.window)

    def seen(self, last):
        """The captions of the window whose latest caption is last."""
        with self.lock:
            for names in self.history.values():
                if names and names[-1] == last:
                    return list(names)
        return []

    def stop(self):
        self.running = False
        try:
            self.x.close()
        except Exception:
            pass


class WineCaptionWatcher:
    """Records the captions of Windows' top-level windows as the desktop
    helper sees them change: Wine hands a caption to the X server only when
    the program next talks to it, so the one shown while the program loads
    may never reach X."""

    def __init__(self, session):
        self.helper = subprocess.Popen(
            WINE + [session.platform.helper, "--captions", "Quelvora"], cwd=session.root,
            env=session.platform.environment(session, dict(os.environ, DISPLAY=session.display_name)),
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            start_new_session=True, bufsize=0)
        self.lock = threading.Lock()
        self.history = {}
        first = read_line_within(self.helper.stdout, 10 * SLOWDOWN)
        while first and first.strip() != b"watching":
            self._note(first)
            first = read_line_within(self.helper.stdout, 10 * SLOWDOWN)
        if not first:
            raise RuntimeError("the desktop helper did not start watching captions")
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def _note(self, line):
        handle, _, caption = line.decode("cp1252").rstrip("\r\n").partition(" ")
        with self.lock:
            names = self.history.setdefault(handle, [])
            if caption and (not names or names[-1] != caption):
                names.append(caption)

    def _watch(self):
        for line in self.helper.stdout:
            if line.strip() != b"watching":
                self._note(line)

    seen = CaptionWatcher.seen

    def stop(self):
        if self.helper.poll() is None:
            try:
                os.killpg(self.helper.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.helper.wait()


def cpu_seconds(pid, main_thread_only=False):
    """Processor time (user + system) a running process has used so far, by
    all its threads or by its main thread alone."""
    path = "/proc/%d/stat" % pid
    if main_thread_only:
        path = "/proc/%d/task/%d/stat" % (pid, pid)
    with open(path) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    return (int(fields[11]) + int(fields[12])) / ticks


def pixel(path, x, y):
    """(r, g, b) of one pixel of a screenshot."""
    from PIL import Image
    with Image.open(path) as picture:
        return picture.convert("RGB").getpixel((x, y))


class Results:
    """Collects named checks and prints the closing count line."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, condition, detail=""):
        if condition:
            self.passed += 1
            print("ok   " + name)
        else:
            self.failed += 1
            print("FAIL " + name + (": " + detail if detail else ""))

    def finish(self):
        print("%d passed, %d failed" % (self.passed, self.failed))
        raise SystemExit(1 if self.failed else 0)


def picture_matches(shot_path, picture_path, left=0, top=0, samples=40):
    """Whether a screenshot shows a data picture at (left, top): compares a
    grid of the picture's opaque pixels with the screenshot's."""
    from PIL import Image
    with Image.open(picture_path) as picture, Image.open(shot_path) as shot:
        picture = picture.convert("RGBA")
        shot = shot.convert("RGB")
        width, height = picture.size
        checked = 0
        for row in range(samples):
            for column in range(samples):
                x = (column * 7919 + row * 104729) % width
                y = (row * 6007 + column * 15485863) % height
                r, g, b, a = picture.getpixel((x, y))
                if a != 255:
                    continue
                checked += 1
                sr, sg, sb = shot.getpixel((left + x, top + y))
                if max(abs(sr - r), abs(sg - g), abs(sb - b)) > 2:
                    return False
        return checked > 0


def one_puzzle(content, code="en"):
    """prepare(): a language's puzzle file replaced by content (bytes), such
    as one known puzzle that a test can solve."""
    def change(data):
        path = os.path.join(data, "lang", code + "_paneles.txt")
        os.remove(path)
        with open(path, "wb") as out:
            out.write(content)
    return change


BACKGROUNDS = {
    "language": "img/idioma/background.png",
    "start": "img/inicio/background.png",
    "play": "img/jugar/fondo.png",
    "score": "img/recuento/background.png",
}


def _close(a, b, tolerance=2):
    return max(abs(x - y) for x, y in zip(a, b)) <= tolerance


@functools.lru_cache(maxsize=None)
def _screen_marks():
    """The grid that tells the screens apart and, for each screen, its
    background's colours at the grid's points and the points where it
    differs from all the other backgrounds. Read once: checks that wait
    for a screen call screen_shown over and over."""
    from PIL import Image
    grid = [(10 + 20 * i, 8 + 20 * j) for i in range(39) for j in range(30)]
    backgrounds = {}
    for name, relative in BACKGROUNDS.items():
        with Image.open(os.path.join(REAL_DATA, relative)) as picture:
            picture = picture.convert("RGB")
            backgrounds[name] = [picture.getpixel(p) for p in grid]
    marks = {}
    for name, colours in backgrounds.items():
        own = [i for i in range(len(grid))
               if all(not _close(colours[i], other[i], 8)
                      for other_name, other in backgrounds.items() if other_name != name)]
        marks[name] = (colours, own)
    return grid, marks


def screen_shown(shot_path):
    """Which of the four screens a screenshot shows, told by its background:
    for each screen, the points of a grid where its background differs from
    all the others; the screen whose own points the screenshot matches
    best (texts and highlights cover some of them). None when no screen
    stands out."""
    from PIL import Image
    grid, marks = _screen_marks()
    with Image.open(shot_path) as shot:
        shot = shot.convert("RGB")
        seen = [shot.getpixel(p) for p in grid]
    shares = {}
    for name, (colours, own) in marks.items():
        same = sum(1 for i in own if _close(seen[i], colours[i]))
        shares[name] = same / len(own) if own else 0.0
    ranked = sorted(shares, key=shares.get, reverse=True)
    best, second = ranked[0], ranked[1]
    # The board, keys and score bar cover about four fifths of the play
    # screen's background; the other screens cover less of theirs.
    if shares[best] >= 0.15 and shares[best] >= 2.5 * shares[second]:
        return best
    return None


def wheel_shows(shot_path, name, code="en"):
    """Whether the wheel on the play screen shows one of a language's own
    pictures (00b.png: the idle wheel, 00a.png: solving, ...)."""
    picture = os.path.join(REAL_DATA, "img/jugar/ruleta", code, name)
    return picture_matches(shot_path, picture, 531, 356)


# Where the countdown's digits are drawn, over the play background.
COUNTDOWN_BOX = (14, 572, 60, 597)


def countdown_blank(shot_path):
    """Whether the countdown shows nothing, as while the wheel spins: the
    box of its digits is the bare play background."""
    from PIL import Image, ImageChops
    with Image.open(os.path.join(REAL_DATA, BACKGROUNDS["play"])) as background, \
            Image.open(shot_path) as shot:
        bare = background.convert("RGB").crop(COUNTDOWN_BOX)
        seen = shot.convert("RGB").crop(COUNTDOWN_BOX)
        return max(high for _, high in ImageChops.difference(bare, seen).getextrema()) <= 2


def spin_over(shot_path, code="en"):
    """Whether a spin that began on the idle wheel is over: the wheel has
    left its idle picture (every position it stops on has a picture of its
    own) and the countdown runs again (it is blank while the wheel turns).
    The game ignores keys and clicks until then."""
    return not wheel_shows(shot_path, "00b.png", code) and not countdown_blank(shot_path)


def letter_key_centre(letter):
    """Screen position of a letter key's centre on the play screen."""
    order = "ABCDEFGHIJKLMN\u00d1OPQRSTUVWXYZ"
    index = order.index(letter)
    return (12 + 56 * (index % 9) + 28, 356 + 42 * (index // 9) + 21)


def slot_centre(slot):
    """Screen position of an action slot's centre (slots 1 to 4)."""
    return (18 + 197 * (slot - 1) + 85, 488 + 17)
