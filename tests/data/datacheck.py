"""Shared by the data checks: where the data is, the game's view of a glyph
strip, and a runner that ends with the line "N passed, N failed".

The strip scan and the text measure follow the game's own font loader
(exact marker colour in any row, runs of marked columns, margin 1) so
that a check sees a strip exactly as the game will.
"""
import os
import sys
import unittest

import numpy
from PIL import Image

BUILD_DIR = os.environ.get("QUELVORA_BUILD_DIR", os.getcwd())
SOURCE_DIR = os.environ.get("QUELVORA_SOURCE_DIR",
                            os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
DATA_DIR = os.path.join(BUILD_DIR, "data")
METRICS_PATH = os.path.join(BUILD_DIR, "data-metrics", "fonts.json")
LANGUAGES = ("en", "es", "eu")

# The game's fonts by index: file and marker colour (all loaded with margin 1).
FONT_FILES = (
    ("berlinsans24.png", (214, 31, 74, 255)),
    ("calibri24.png", (70, 40, 70, 255)),
    ("erasdemi28.png", (0, 0, 0, 255)),
    ("franklin22.png", (0, 0, 0, 255)),
    ("showcardg48.png", (0, 0, 0, 255)),
    ("trebuchet24.png", (0, 0, 0, 255)),
)
MARGIN = 1
SLOTS = 128

# Byte to glyph slot: the blank and ASCII, then the Spanish signs and letters.
GLYPH_SLOT = {byte: byte - 0x20 for byte in range(0x20, 0x7F)}
GLYPH_SLOT.update((byte, 95 + i) for i, byte in enumerate(
    b"\xBF\xA1\xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA\xD1\xF1\xA3"))


def sources_on_path():
    """Makes the generator's modules (gen.*) importable."""
    assets = os.path.join(SOURCE_DIR, "assets")
    if assets not in sys.path:
        sys.path.insert(0, assets)


def read_rgba(path):
    with Image.open(path) as picture:
        return numpy.asarray(picture.convert("RGBA"))


class Strip:
    """A glyph strip as the game loads it: pixels and the two column tables."""

    def __init__(self, index):
        name, self.marker = FONT_FILES[index]
        self.path = os.path.join(DATA_DIR, "font", name)
        self.pixels = read_rgba(self.path)
        self.marked = (self.pixels == self.marker).all(axis=2).any(axis=0)
        self.left = [0] * SLOTS
        self.right = [0] * SLOTS
        self.runs = 0
        slot, open_run = 1, False
        for x, marked in enumerate(self.marked):
            if marked and not open_run:
                if slot < SLOTS:
                    self.left[slot] = x - MARGIN
                open_run = True
            elif not marked and open_run:
                if slot < SLOTS:
                    self.right[slot] = x + MARGIN
                slot += 1
                open_run = False
        self.runs = slot - 1 + (1 if open_run else 0)
        self.first_run = int(numpy.argmax(self.marked)) if self.marked.any() else None
        if self.left[1] != 0:
            self.right[0] = self.left[1] - 1

    @property
    def height(self):
        """Glyph height: the strip less its row of marks."""
        return self.pixels.shape[0] - 1

    def width(self, slot):
        return (self.right[slot] - self.left[slot]) & 0xFFFF

    def text_width(self, data, spacing):
        """Width of a byte string as the game measures it."""
        return sum(self.width(GLYPH_SLOT[b]) + spacing for b in data if b in GLYPH_SLOT)


_strips = {}


def strip(index):
    if index not in _strips:
        _strips[index] = Strip(index)
    return _strips[index]


def undrawable_bytes(data):
    """The bytes of data that no font draws."""
    return sorted(set(b for b in data if b not in GLYPH_SLOT))


def main():
    """Runs the test cases of the calling script and prints the closing count."""
    suite = unittest.defaultTestLoader.loadTestsFromModule(sys.modules["__main__"])
    result = unittest.TextTestRunner(verbosity=2, stream=sys.stdout).run(suite)
    # A table-driven test fails once however many of its cases fail.
    failed = len({getattr(test, "test_case", test).id()
                  for test, _ in result.failures + result.errors})
    skipped = len(result.skipped)
    passed = result.testsRun - failed - skipped
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    sys.exit(1 if failed else 0)
