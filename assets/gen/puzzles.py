"""The puzzle files data/lang/{code}_paneles.txt, from assets/lang/.

A source line is "BOARD;HINT": the board text in one to five lines
separated by "/", then the hint shown under the board. Sources are UTF-8;
the game reads Windows-1252 with LF line ends. Everything the game's
loader would report, and everything that would show badly (a hint too
wide for the screen, a repeated board, blanks at the edge of a line), is
refused here with the file and line, all problems of a build at once.
"""
import os

from gen import fonts
from gen.cp1252 import DataError, describe, undrawable
from gen.texts import LANGUAGES, SOURCE_DIR

# Characters a board line may hold (the game folds small letters to capitals).
BOARD_ALPHABET = frozenset(
    "0ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzáéíóúÁÉÍÓÚ¿?¡!\u00ad, ")

# Cells of the rows each board line takes, by the number of board lines.
ROW_WIDTHS = {1: (16,), 2: (16, 16), 3: (16, 16, 16), 4: (16, 16, 16, 14), 5: (14, 16, 16, 16, 14)}

HINT_BYTES = 76
HINT_FONT = 3
HINT_WIDTH = 780


def source_path(code):
    return os.path.join(SOURCE_DIR, "%s_paneles.txt" % code)


def board_problems(board):
    """What is wrong with a board text, as short phrases (none when it is fine)."""
    lines = board.split("/")
    if len(lines) > len(ROW_WIDTHS):
        return ["%d board lines, at most %d fit" % (len(lines), len(ROW_WIDTHS))]
    problems = []
    for number, (line, width) in enumerate(zip(lines, ROW_WIDTHS[len(lines)]), 1):
        if line.strip(" ") == "":
            problems.append("board line %d is empty" % number)
            continue
        if len(line) > width:
            problems.append("board line %d %r has %d characters, its row holds %d"
                            % (number, line, len(line), width))
        if line != line.strip(" "):
            problems.append("board line %d %r begins or ends with a blank" % (number, line))
        refused = sorted(set(line) - BOARD_ALPHABET)
        if refused:
            problems.append("board line %d holds %s, which no board cell shows"
                            % (number, ", ".join(describe(c) for c in refused)))
    return problems


def hint_problems(hint):
    """What is wrong with a hint, as short phrases (none when it is fine)."""
    if hint.strip(" ") == "":
        return ["the hint is empty"]
    problems = []
    missing = undrawable(hint)
    try:
        size = len(hint.encode("cp1252"))
    except UnicodeEncodeError:
        size = len(hint)
    if missing:
        problems.append("the hint holds %s, which the fonts cannot draw"
                        % ", ".join(describe(c) for c in missing))
    elif fonts.layout(HINT_FONT).text_width(hint, 0) > HINT_WIDTH:
        problems.append("the hint is %d px wide, the screen allows %d"
                        % (fonts.layout(HINT_FONT).text_width(hint, 0), HINT_WIDTH))
    if size > HINT_BYTES:
        problems.append("the hint has %d characters, at most %d" % (size, HINT_BYTES))
    if hint != hint.strip(" "):
        problems.append("the hint begins or ends with a blank")
    return problems


def fold(board):
    """The board as its cells show it, to tell repeated puzzles apart."""
    return board.upper().replace(" ", "0")


def convert(path, where):
    """(Windows-1252 bytes, problems) of one puzzle source file."""
    with open(path, "rb") as source:
        raw = source.read()
    problems = []
    out = bytearray()
    seen = {}
    lines = raw.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    if not lines:
        problems.append("%s: holds no puzzle" % where)
    for number, data in enumerate(lines, 1):
        at = "%s:%d" % (where, number)
        try:
            line = data.decode("utf-8")
        except UnicodeDecodeError:
            problems.append("%s: not UTF-8" % at)
            continue
        if line.endswith("\r"):
            line = line[:-1]
        if line == "":
            problems.append("%s: empty line; the game stops reading at it" % at)
            continue
        if ";" not in line:
            problems.append("%s: no \";\" between the board and the hint" % at)
            continue
        board, hint = line.split(";", 1)
        found = board_problems(board) + hint_problems(hint)
        key = fold(board)
        if key in seen:
            found.append("the same board as line %d" % seen[key])
        seen.setdefault(key, number)
        if found:
            problems.extend("%s: %s" % (at, text) for text in found)
            continue
        out += line.encode("cp1252") + b"\n"
    return bytes(out), problems


def write_all(out):
    folder = os.path.join(out, "lang")
    os.makedirs(folder, exist_ok=True)
    problems = []
    for code in LANGUAGES:
        path = source_path(code)
        where = os.path.relpath(path, os.path.dirname(SOURCE_DIR))
        target = os.path.join(folder, "%s_paneles.txt" % code)
        if not os.path.exists(path):
            problems.append("%s: missing" % where)
            continue
        data, found = convert(path, where)
        problems.extend(found)
        if not found:
            with open(target, "wb") as sink:
                sink.write(data)
    if problems:
        raise DataError("\n".join(problems))
