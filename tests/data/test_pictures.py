"""The game's pictures: every file at its place and size, the icon's
transparent colour, the board frame clear over the cells, the cell sheet
read at the columns the board reads, and the same bytes from a fresh run."""
import os
import shutil
import tempfile
import unittest

import numpy
from PIL import Image

import datacheck
from datacheck import DATA_DIR, LANGUAGES, read_rgba

KEY_NAMES = list("abcdefghijklmn") + ["nn"] + list("opqrstuvwxyz")
WHEEL_VALUES = ("25a", "50r", "50v", "75a", "75m", "100v", "100y", "150r",
                "150a", "200y", "200m", "1000")
WHEEL_WORDS = ("00n", "00p", "00a", "00v", "00r", "00b")

# Path under data/ -> (width, height).
SIZES = {
    "img/wicon.bmp": (32, 32),
    "font/casillaspanel.png": (376, 290),
    "img/jugar/marcopanel.png": (762, 301),
    "img/jugar/fondo.png": (800, 600),
    "img/jugar/boton1.png": (170, 34),
    "img/jugar/boton2.png": (170, 34),
    "img/jugar/marcador1.png": (267, 34),
    "img/jugar/marcador2.png": (266, 34),
    "img/jugar/marcador3.png": (267, 34),
    "img/jugar/marcoboton.png": (268, 36),
    "img/idioma/background.png": (800, 600),
    "img/idioma/boton.png": (300, 60),
    "img/inicio/background.png": (800, 600),
    "img/inicio/flechaizq.png": (38, 70),
    "img/inicio/flechader.png": (38, 70),
    "img/inicio/boton.png": (102, 100),
    "img/recuento/background.png": (800, 600),
    "img/recuento/boton.png": (300, 60),
}
for _state in ("disponible", "bloqueado", "resaltado"):
    SIZES.update(("img/jugar/%s/%s.png" % (_state, name), (56, 42)) for name in KEY_NAMES)
SIZES.update(("img/jugar/ruleta/%s.png" % name, (255, 125)) for name in WHEEL_VALUES)
SIZES.update(("img/jugar/ruleta/%s/%s.png" % (code, name), (255, 125))
             for code in LANGUAGES for name in WHEEL_WORDS)

BACKGROUNDS = [path for path in SIZES if path.endswith("background.png")] + ["img/jugar/fondo.png"]

# The board's cells on screen (x, y, cells in the row) and where the frame goes.
BOARD_ROWS = ((71, 18, 14), (24, 76, 16), (24, 134, 16), (24, 192, 16), (71, 250, 14))
FRAME_AT = (19, 13)
CELL_W, CELL_H = 47, 58

# The sheet: sign -> (x, y) of the window the board reads it from.
SHEET_ROWS = ("ABCDEFGH", "IJKLMN\u00d1O", "PQRSTUVW", "XYZ\u00bf?\u00a1!_",
              "\u00c1\u00c9\u00cd\u00d3\u00da,\u00ad#")
SHEET_WINDOWS = {sign: (CELL_W * column - (1 if sign in "UW" else 0), CELL_H * row)
                 for row, signs in enumerate(SHEET_ROWS) for column, sign in enumerate(signs)}
EMPTY, HIDDEN = "_", "#"


def luma(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


class Files(unittest.TestCase):
    def test_every_picture_exists_at_its_size(self):
        for path, size in sorted(SIZES.items()):
            with self.subTest(path=path):
                full = os.path.join(DATA_DIR, path)
                self.assertTrue(os.path.isfile(full), "missing")
                with Image.open(full) as picture:
                    self.assertEqual(picture.size, size)
                    self.assertEqual(picture.format, "BMP" if path.endswith(".bmp") else "PNG")

    def test_backgrounds_are_opaque(self):
        # A background is drawn first at (0, 0): a hole in it would show
        # whatever the last frame left there.
        for path in BACKGROUNDS:
            with self.subTest(path=path):
                alpha = read_rgba(os.path.join(DATA_DIR, path))[:, :, 3]
                self.assertTrue((alpha == 255).all())

    def test_per_language_wheel_words_differ(self):
        for name in WHEEL_WORDS:
            with self.subTest(picture=name):
                shown = [read_rgba(os.path.join(DATA_DIR, "img/jugar/ruleta", code, name + ".png"))
                         for code in LANGUAGES]
                self.assertFalse(numpy.array_equal(shown[0], shown[1]))
                self.assertFalse(numpy.array_equal(shown[1], shown[2]))


class Icon(unittest.TestCase):
    def setUp(self):
        self.path = os.path.join(DATA_DIR, "img/wicon.bmp")
        with Image.open(self.path) as picture:
            self.rgb = numpy.asarray(picture.convert("RGB")).astype(int)

    def test_is_a_plain_24_bit_bmp(self):
        with open(self.path, "rb") as source:
            header = source.read(54)
        self.assertEqual(header[:2], b"BM")
        self.assertEqual(int.from_bytes(header[28:30], "little"), 24)
        self.assertEqual(int.from_bytes(header[30:34], "little"), 0)

    def test_white_is_only_the_background_round_the_drawing(self):
        # White is the transparent colour: every white pixel must be reached
        # from the border through white (no hole punched into the drawing),
        # and the drawing itself must be there.
        white = (self.rgb == 255).all(axis=2)
        self.assertTrue(white[0, 0] and white[-1, -1] and white[0, -1] and white[-1, 0])
        reached = numpy.zeros_like(white)
        todo = [(y, x) for y in range(32) for x in range(32)
                if (y in (0, 31) or x in (0, 31)) and white[y, x]]
        while todo:
            y, x = todo.pop()
            if reached[y, x]:
                continue
            reached[y, x] = True
            for ny, nx in ((y - 1, x), (y + 1, x), (y, x - 1), (y, x + 1)):
                if 0 <= ny < 32 and 0 <= nx < 32 and white[ny, nx] and not reached[ny, nx]:
                    todo.append((ny, nx))
        self.assertEqual(int(white.sum()), int(reached.sum()), "white pixels inside the drawing")
        self.assertGreater(int((~white).sum()), 32 * 32 // 2, "the drawing is too small")


class Board(unittest.TestCase):
    def setUp(self):
        self.sheet = read_rgba(os.path.join(DATA_DIR, "font/casillaspanel.png")).astype(int)

    def window(self, sign):
        x, y = SHEET_WINDOWS[sign]
        return self.sheet[y:y + CELL_H, x:x + CELL_W]

    def test_frame_is_clear_over_every_cell(self):
        alpha = read_rgba(os.path.join(DATA_DIR, "img/jugar/marcopanel.png"))[:, :, 3]
        fx, fy = FRAME_AT
        for x, y, cells in BOARD_ROWS:
            with self.subTest(row_y=y):
                area = alpha[y - fy:y - fy + CELL_H, x - fx:x - fx + cells * CELL_W]
                self.assertEqual(area.shape, (CELL_H, cells * CELL_W))
                self.assertEqual(int(area.max()), 0)
        # ... and it is a frame: solid all round the cells.
        for name, band in (("top", alpha[1:4, 20:-20]), ("bottom", alpha[-4:-1, 20:-20]),
                           ("left", alpha[20:-20, 1:4]), ("right", alpha[20:-20, -4:-1])):
            with self.subTest(side=name):
                self.assertEqual(int(band.min()), 255)

    def test_every_window_the_board_reads_is_one_whole_cell(self):
        # Each cell has a one-pixel ring of one colour with the tile inside
        # it; a window read a column off (as for "U" and "W", read one pixel
        # left of their grid column) would cut a tile or take a neighbour's.
        for sign in SHEET_WINDOWS:
            with self.subTest(sign=sign):
                cell = self.window(sign)
                ring = numpy.concatenate([cell[0], cell[-1], cell[:, 0], cell[:, -1]])
                self.assertTrue((ring == ring[0]).all(), "the ring is not one colour")
                inner = numpy.concatenate([cell[CELL_H // 2, 1:2], cell[CELL_H // 2, -2:-1]])
                self.assertTrue((numpy.abs(inner - ring[0]).sum(axis=1) > 60).all(),
                                "the tile does not fill the cell")

    def test_letters_show_ink_and_the_hidden_and_empty_cells_do_not(self):
        middle = slice(6, CELL_H - 6), slice(5, CELL_W - 5)
        light = luma(self.window(HIDDEN)[middle][:, :, :3])
        self.assertGreater(float(light.min()), 150, "the hidden-letter tile is not blank and light")
        empty = luma(self.window(EMPTY)[middle][:, :, :3])
        self.assertLess(float(empty.mean()), float(light.mean()) - 60,
                        "the empty cell looks like a tile")
        for sign in SHEET_WINDOWS:
            if sign in (EMPTY, HIDDEN):
                continue
            with self.subTest(sign=sign):
                ink = luma(self.window(sign)[middle][:, :, :3]) < 100
                self.assertGreater(int(ink.sum()), 12)


class Controls(unittest.TestCase):
    def mean_luma(self, path):
        rgba = read_rgba(os.path.join(DATA_DIR, path)).astype(float)
        opaque = rgba[:, :, 3] > 200
        return float(luma(rgba[:, :, :3])[opaque].mean())

    def test_blocked_keys_are_dimmer_and_highlighted_brighter_than_available(self):
        for name in KEY_NAMES:
            with self.subTest(key=name):
                blocked, available, bright = (
                    self.mean_luma("img/jugar/%s/%s.png" % (state, name))
                    for state in ("bloqueado", "disponible", "resaltado"))
                self.assertLess(blocked, available)
                self.assertLess(available, bright)

    def test_turn_marker_is_clear_where_the_name_and_money_are_drawn(self):
        alpha = read_rgba(os.path.join(DATA_DIR, "img/jugar/marcoboton.png"))[:, :, 3]
        self.assertEqual(int(alpha[6:-6, 6:-6].max()), 0)
        self.assertGreaterEqual(int(alpha[1, 20:-20].min()), 200, "no bright outline")


class Repeatable(unittest.TestCase):
    def test_a_second_run_gives_the_same_bytes(self):
        datacheck.sources_on_path()
        from gen import pictures
        again = tempfile.mkdtemp(prefix="quelvora-pictures-")
        try:
            pictures.write_all(again)
            for path in sorted(SIZES):
                with self.subTest(path=path):
                    with open(os.path.join(DATA_DIR, path), "rb") as built, \
                            open(os.path.join(again, path), "rb") as fresh:
                        self.assertEqual(built.read(), fresh.read())
        finally:
            shutil.rmtree(again)


if __name__ == "__main__":
    datacheck.main()
