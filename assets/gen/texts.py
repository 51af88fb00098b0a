"""The interface texts data/lang/{code}_interface.txt, from assets/lang/.

Source and output share one format: per text a key line, the text line
and an empty line. The sources are UTF-8; the game reads Windows-1252
with LF line ends. Every text is measured with the real glyph advances
against the place where the game draws it, so that a translation that
would run out of its button or off the screen is refused here.
"""
import collections
import os

from gen import fonts
from gen.cp1252 import DataError, encode_drawable

LANGUAGES = ("en", "es", "eu")
SOURCE_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lang")

# Where a text is drawn: font index, extra spacing, widest it may be.
Place = collections.namedtuple("Place", "font spacing width what")

_BUTTON = Place(1, 0, 170 - 14, "an action button 170 px wide")
_STATUS = Place(0, 0, 700, "the status line, centred on x 450")
_PLAYER_BAR = Place(5, 1, 150, "the score bar, clear of the money beside it")
_PLAYER_ROW = Place(2, 0, 300, "a score-screen row, clear of the puzzles column")
_START_BUTTON = Place(2, 0, 100 - 10, "a start-screen button 100 px wide")
_COLUMN_HEAD = Place(2, 0, 220, "a score-screen column head")

# Every key the game looks up, and every place its text is drawn.
PLACES = {
    "PLAY_TIRAR": [_BUTTON],
    "PLAY_COMPRAR": [_BUTTON],
    "PLAY_RESOLVER": [_BUTTON],
    "PLAY_SALIR": [_BUTTON],
    "PLAY_SI": [_BUTTON],
    "PLAY_NO": [_BUTTON],
    "PLAY_CANCELAR": [_BUTTON],
    "PLAY_REINICIAR": [_BUTTON],
    "PLAY_JUGAR": [_BUTTON],
    "PLAY_PLAYER1": [_PLAYER_BAR, _PLAYER_ROW],
    "PLAY_PLAYER2": [_PLAYER_BAR, _PLAYER_ROW],
    "PLAY_PLAYER3": [_PLAYER_BAR, _PLAYER_ROW],
    "START_TITLE1": [Place(4, 2, 800 - 80 - 10, "the first title line, from x 80")],
    "START_TITLE2": [Place(4, 2, 800 - 170 - 10, "the second title line, from x 170")],
    "START_PLAYERS": [Place(2, 0, 760, "the start screen")],
    "START_JUGAR": [_START_BUTTON],
    "START_SALIR": [_START_BUTTON],
    "STATUS_SEGURO": [Place(2, 1, 780, "the screen width")],
    "STATUS_PRIMERO_TIRA": [_STATUS],
    "STATUS_ESCOGE_CONSONANTE": [_STATUS],
    "STATUS_CONSONANTE_ERRONEA": [_STATUS],
    "STATUS_DEBE_COMPRAR": [_STATUS],
    "STATUS_SELECCIONA_VOCAL": [_STATUS],
    "STATUS_VOCAL_ERRONEA": [_STATUS],
    "STATUS_DINERO_INSUFICIENTE": [_STATUS],
    "STATUS_DEBE_RESOLVER": [_STATUS],
    "STATUS_EQUIVOCADO": [_STATUS],
    "STATUS_EQUIVOCADO_SOLO": [_STATUS],
    "STATUS_CONGRATS": [_STATUS],
    "STATUS_TIEMPO_AGOTADO": [_STATUS],
    "SCORE_TITLE": [Place(4, 2, 780, "the screen width")],
    "SCORE_PANELES": [_COLUMN_HEAD],
    "SCORE_PUNTOS": [_COLUMN_HEAD],
    "SCORE_CONTINUAR": [Place(2, 0, 300 - 16, "the continue button 300 px wide")],
    "SCORE_GANADOR": [],
    "SCORE_EMPATE": [],
    "SCORE_NINGUNO": [],
}

# The result line: its beginning and each possible ending, with nothing between.
RESULT_START = "SCORE_GANADOR"
RESULT_ENDINGS = ("PLAY_PLAYER1", "PLAY_PLAYER2", "PLAY_PLAYER3", "SCORE_EMPATE", "SCORE_NINGUNO")
RESULT_PLACE = Place(2, 0, 780, "the result line across the screen")


def source_path(code):
    return os.path.join(SOURCE_DIR, "%s_interface.txt" % code)


def parse_blocks(text, where):
    """(line number, key, value) of each block of key line, text line, empty line."""
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    blocks = []
    for start in range(0, len(lines), 3):
        key = lines[start]
        if start + 1 >= len(lines):
            raise DataError("%s:%d: key %s has no text line" % (where, start + 1, key))
        if start + 2 < len(lines) and lines[start + 2] != "":
            raise DataError("%s:%d: expected an empty line after the text of %s"
                            % (where, start + 3, key))
        blocks.append((start + 1, key, lines[start + 1]))
    return blocks


def fit_problem(text, place):
    """Why a text is too wide for its place, measured as the game measures it, or None."""
    width = fonts.layout(place.font).text_width(text, place.spacing)
    if width > place.width:
        return "%r is %d px wide in font %d; %s allows %d px" % (
            text, width, place.font, place.what, place.width)
    return None


def _check(where, blocks):
    """The texts by key, and the problems of one file's blocks."""
    values = {}
    problems = []
    for line, key, value in blocks:
        at = "%s:%d" % (where, line)
        if key not in PLACES:
            problems.append("%s: unknown key %r" % (at, key))
        elif key in values:
            problems.append("%s: key %s given twice" % (at, key))
        elif value == "":
            problems.append("%s: the text of %s is empty (a single blank shows nothing)" % (at, key))
        else:
            values[key] = value
            for place in PLACES[key]:
                problem = fit_problem(value, place)
                if problem:
                    problems.append("%s: %s: %s" % (at, key, problem))
    missing = [key for key in PLACES if key not in values]
    if missing:
        problems.append("%s: missing keys %s" % (where, ", ".join(missing)))
    elif not values[RESULT_START].endswith(" "):
        problems.append("%s: %s must end with a blank, as the result line goes on right after it"
                        % (where, RESULT_START))
    else:
        for ending in RESULT_ENDINGS:
            problem = fit_problem(values[RESULT_START] + values[ending], RESULT_PLACE)
            if problem:
                problems.append("%s: %s + %s: %s" % (where, RESULT_START, ending, problem))
    return values, problems


def convert(code):
    """The Windows-1252 bytes of one language's interface-text file, and its problems."""
    path = source_path(code)
    where = os.path.relpath(path, os.path.dirname(SOURCE_DIR))
    with open(path, "rb") as source:
        raw = source.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as problem:
        return b"", ["%s: not UTF-8 (byte %d)" % (where, problem.start)]
    if "\r" in text:
        return b"", ["%s: has CR characters; use LF line ends" % where]
    blocks = parse_blocks(text, where)
    out = bytearray()
    problems = []
    for line, key, value in blocks:
        at = "%s:%d" % (where, line)
        try:
            out += encode_drawable(key, at) + b"\n" + encode_drawable(value, at) + b"\n\n"
        except DataError as problem:
            problems.append(str(problem))
    return bytes(out), problems + _check(where, blocks)[1]


def write_all(out):
    folder = os.path.join(out, "lang")
    os.makedirs(folder, exist_ok=True)
    problems = []
    for code in LANGUAGES:
        data, found = convert(code)
        problems.extend(found)
        if not found:
            with open(os.path.join(folder, "%s_interface.txt" % code), "wb") as sink:
                sink.write(data)
    if problems:
        raise DataError("\n".join(problems))
