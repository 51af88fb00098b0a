"""Windows-1252 conversion and the characters the bitmap fonts can draw.

The game keeps every text as Windows-1252 bytes and draws them byte by
byte; its fonts hold a glyph for the blank, printable ASCII and fifteen
Spanish signs and letters. Everything the generator writes for the game
passes through here so that nothing slips in that the game would show as
a hole.
"""

# The glyphs of a strip, left to right; the blank has no glyph of its own.
GLYPH_ORDER = "".join(chr(c) for c in range(0x21, 0x7F)) + "¿¡ÁÉÍÓÚáéíóúÑñ£"

# Every character a text may hold so that the fonts draw all of it.
DRAWABLE = frozenset(" " + GLYPH_ORDER)


class DataError(Exception):
    """A source file the generator refuses; the message says where and why."""


def describe(char):
    """Names a character for a message, so that blanks and controls show."""
    return "%r (U+%04X)" % (char, ord(char))


def encode(text, where):
    """Converts text to Windows-1252 bytes or refuses it, naming the place."""
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError as problem:
        char = text[problem.start]
        raise DataError("%s: %s has no Windows-1252 byte" % (where, describe(char))) from None


def undrawable(text):
    """The characters of text that no font can draw, in order of appearance."""
    seen = []
    for char in text:
        if char not in DRAWABLE and char not in seen:
            seen.append(char)
    return seen


def encode_drawable(text, where):
    """Converts a text that is to be drawn, refusing what the fonts lack."""
    data = encode(text, where)
    missing = undrawable(text)
    if missing:
        names = ", ".join(describe(c) for c in missing)
        raise DataError("%s: the fonts cannot draw %s" % (where, names))
    return data
