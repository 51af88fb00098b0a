"""Start-up failures: every failed step is reported, the later steps still
run, no frame is drawn, the shutdown runs in full and the exit code is 1."""
from harness import Results, Session

results = Results()


def run_without_display():
    # A video driver that does not exist: SDL's video part cannot start.
    with Session(display=False, env={"SDL_AUDIODRIVER": "dummy", "SDL_VIDEODRIVER": "none"}) as run:
        code = run.wait_exit(timeout=20)
        return code, run.output()


# No video: SDL cannot start its video part, so the video information, the
# video mode and the window information all fail, in that order, and the
# program still runs every later step and shuts down with exit code 1.
code, out = run_without_display()
lines = out.split(b"\n")
results.check("no video: exit code 1", code == 1, "exit code %r" % code)
expected = [
    b"Error: Error al iniciar SDL: No available video device",
    b"Error: Error al obtener la resoluci\xf3n de pantalla.",
    b"Error: Error al establecer el modo de pantalla: No available video device",
    b"Error: Error al obtener las propiedades de la ventana: No available video device",
]
results.check("no video: each failed step reported in order", lines[:4] == expected, repr(out))
results.check("no video: nothing but error lines",
              all(line.startswith(b"Error: ") for line in lines if line), repr(out))

results.finish()
