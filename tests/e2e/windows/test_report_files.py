"""Where the Windows program's report lines land, under Wine: SDL's start-up
library writes them to stdout.txt in the program's folder, through the C
runtime's text stream (CR LF line ends), and removes an empty stdout.txt
and stderr.txt at exit; with SDL_STDIO_REDIRECT=0 they are on standard
output, with the same line ends, and no file is made."""
import os

from harness import WINDOWS, Results, Session

results = Results()
if not WINDOWS:
    raise SystemExit("the Windows program only (QUELVORA_E2E_PLATFORM=windows)")

ICON_WARNING = b"Warning: Couldn't open data/img/wicon.bmp\r\n"


def without_icon(data):
    os.remove(os.path.join(data, "img", "wicon.bmp"))


def files_left(game):
    return sorted(name for name in ("stdout.txt", "stderr.txt")
                  if os.path.exists(os.path.join(game.root, name)))


def run_to_close(name, game, made):
    """Closes the window once it shows; the exit code. made: the files that
    are to be beside the program while it runs."""
    window = game.find_window("Quelvora")
    results.check(name + ": starts", window is not None)
    if window is None:
        return None
    results.check(name + ": while it runs, %r beside the program" % (made,), files_left(game) == made,
                  repr(files_left(game)))
    game.send_close_request(window)
    return game.wait_exit(timeout=20)


# Nothing to report: both files are there while it runs and gone at the end.
with Session() as game:
    code = run_to_close("nothing to report", game, ["stderr.txt", "stdout.txt"])
    results.check("nothing to report: exit code 0", code == 0, "exit code %r" % code)
    results.check("nothing to report: no stdout.txt or stderr.txt is left", files_left(game) == [],
                  repr(files_left(game)))
    with open(game.captured_stdout_path, "rb") as captured:
        out = captured.read()
    results.check("nothing to report: nothing on standard output", out == b"", repr(out))

# A warning: its line in stdout.txt, ended by CR LF; the empty stderr.txt
# is gone.
with Session(prepare=without_icon) as game:
    code = run_to_close("warning", game, ["stderr.txt", "stdout.txt"])
    results.check("warning: exit code 0", code == 0, "exit code %r" % code)
    results.check("warning: stdout.txt holds the line, ended by CR LF", game.raw_output() == ICON_WARNING,
                  repr(game.raw_output()))
    results.check("warning: only stdout.txt is left", files_left(game) == ["stdout.txt"],
                  repr(files_left(game)))

# SDL_STDIO_REDIRECT=0: the line on standard output, and no file at all.
with Session(prepare=without_icon, env={"SDL_STDIO_REDIRECT": "0"}) as game:
    code = run_to_close("not redirected", game, [])
    results.check("not redirected: exit code 0", code == 0, "exit code %r" % code)
    results.check("not redirected: the line on standard output, ended by CR LF",
                  game.raw_output() == ICON_WARNING, repr(game.raw_output()))
    results.check("not redirected: no stdout.txt or stderr.txt is made", files_left(game) == [],
                  repr(files_left(game)))

results.finish()
