"""A broken installation: with a data file missing or malformed the program
prints its report lines and ends with the right exit code, without a crash
or a hang."""
import os

from harness import Results, Session

results = Results()


def remove(relative):
    return lambda data: os.remove(os.path.join(data, relative))


def replace(relative, content):
    def change(data):
        path = os.path.join(data, relative)
        os.remove(path)
        with open(path, "wb") as out:
            out.write(content)
    return change


def blank_strip(relative):
    """A strip that is a valid PNG without a single marker pixel."""
    def change(data):
        from PIL import Image
        path = os.path.join(data, relative)
        os.remove(path)
        Image.new("RGBA", (40, 20), (200, 200, 200, 255)).save(path)
    return change


# Failures found at start-up: the loop ends before its first frame.
startup_cases = [
    ("missing picture", remove("img/inicio/boton.png"),
     b"Error: Couldn't open data/img/inicio/boton.png\n"),
    ("picture that is not a PNG", replace("img/jugar/fondo.png", b"not a picture"),
     None),
    ("missing glyph strip", remove("font/calibri24.png"),
     b"Error: Couldn't open data/font/calibri24.png\n"),
    ("strip without marker", blank_strip("font/franklin22.png"),
     b"Error: No se han podido leer las letras de la fuente \"data/font/franklin22.png\". "
     b"Compruebe el par\xe1metro color RGBA.\n"),
]
for name, prepare, expected in startup_cases:
    with Session(prepare=prepare) as game:
        try:
            code = game.wait_exit(timeout=15)
        except Exception:
            code = None
        out = game.output()
        results.check(name + ": exit code 1", code == 1, "exit code %r, output %r" % (code, out))
        if expected is None:
            results.check(name + ": one error line", out.startswith(b"Error: ") and out.count(b"\n") == 1,
                          repr(out))
        else:
            results.check(name + ": report", out == expected, repr(out))

# A missing sound is only a warning: the game runs and ends normally.
with Session(prepare=remove("sound/letraok.wav")) as game:
    window = game.find_window("Quelvora")
    results.check("missing sound: the game runs", window is not None)
    if window is not None:
        game.send_close_request(window)
    code = game.wait_exit(timeout=15)
    results.check("missing sound: exit code 0", code == 0, "exit code %r" % code)
    results.check("missing sound: one warning",
                  game.output() == b"Warning: Couldn't open data/sound/letraok.wav\n",
                  repr(game.output()))

# Failures found when the language is chosen: reported, and the program
# ends after the pass.
language_cases = [
    ("missing interface file", remove("lang/en_interface.txt"),
     b"Error: No se pudo abrir el archivo de idioma \"./data/lang/en_interface.txt\".\n"),
    ("short interface file", replace("lang/en_interface.txt", b"PLAY_TIRAR\nSpin\n\n"),
     b"Error: El archivo de idioma \"en_interface.txt\" no es correcto.\n"),
    ("missing puzzle file", remove("lang/en_paneles.txt"),
     b"Error: No se pudo abrir el archivo \"./data/lang/en_paneles.txt\".\n"),
    ("puzzle with a digit", replace("lang/en_paneles.txt", b"ROOM 1;Place\n"),
     b"Error: El panel \"ROOM 1\" contiene un car\xe1cter irreconocible: 1\n"),
    ("missing wheel picture", remove("img/jugar/ruleta/en/00n.png"),
     b"Error: Couldn't open data/img/jugar/ruleta/en/00n.png\n"),
]
for name, prepare, first_line in language_cases:
    with Session(prepare=prepare) as game:
        window = game.find_window("Quelvora")
        results.check(name + ": starts", window is not None)
        game.key("1")
        try:
            code = game.wait_exit(timeout=15)
        except Exception:
            code = None
        out = game.output()
        results.check(name + ": exit code 1", code == 1, "exit code %r" % code)
        results.check(name + ": report", out.startswith(first_line), repr(out))
        results.check(name + ": only error lines",
                      all(line.startswith(b"Error: ") for line in out.split(b"\n") if line), repr(out))

results.finish()
