"""The six glyph strips read as the game's font loader reads them."""
import json
import unittest

import datacheck
from datacheck import FONT_FILES, strip

GLYPHS = 109

# Tallest glyph height each font may have to stay inside the place it is drawn in.
HEIGHT_LIMIT = {
    0: 30,   # status line from y 570 on the 600-pixel screen
    1: 30,   # button labels from y 492 inside 34-pixel buttons at y 488
    2: 50,   # language names from 10 px into their 60-pixel bars
    3: 38,   # the hint from y 318, above the letter keys at y 356
    4: 60,   # title lines 60 px apart
    5: 30,   # score bar from y 535 inside 34-pixel frames at y 531
}


class StripFormat(unittest.TestCase):
    def test_every_strip_scans_to_one_run_per_glyph(self):
        for index in range(len(FONT_FILES)):
            with self.subTest(font=FONT_FILES[index][0]):
                font = strip(index)
                self.assertEqual(font.runs, GLYPHS)
                self.assertFalse(font.marked[-1], "the last column is marked, so its run never closes")
                self.assertGreaterEqual(font.first_run, 3, "the blank would be less than one column")

    def test_run_widths_are_the_generator_advances(self):
        with open(datacheck.METRICS_PATH, encoding="ascii") as source:
            metrics = json.load(source)
        for index, expected in enumerate(metrics):
            with self.subTest(font=expected["file"]):
                font = strip(index)
                self.assertEqual(expected["file"], FONT_FILES[index][0])
                self.assertEqual(font.width(0), expected["blank"])
                self.assertEqual([font.width(slot) for slot in range(1, GLYPHS + 1)],
                                 expected["advances"])
                self.assertEqual(font.height, expected["height"])

    def test_glyphs_fit_the_height_of_their_place(self):
        for index, limit in HEIGHT_LIMIT.items():
            with self.subTest(font=FONT_FILES[index][0]):
                self.assertLessEqual(strip(index).height, limit)

    def test_all_ink_lies_in_drawn_columns_below_the_marks(self):
        # Ink outside a glyph's columns, or in row 0, is never drawn: a glyph
        # would show cut off.
        for index in range(len(FONT_FILES)):
            with self.subTest(font=FONT_FILES[index][0]):
                font = strip(index)
                visible = font.pixels[:, :, 3] > 0
                drawn = [False] * font.pixels.shape[1]
                for slot in range(1, GLYPHS + 1):
                    for x in range(font.left[slot], font.right[slot]):
                        drawn[x] = True
                stray = [x for x in range(len(drawn)) if visible[1:, x].any() and not drawn[x]]
                self.assertEqual(stray, [])
                marks = (font.pixels[0] == font.marker).all(axis=1)
                self.assertFalse((visible[0] & ~marks).any(), "ink in the row of marks")

    def test_every_glyph_but_the_blank_has_ink(self):
        for index in range(len(FONT_FILES)):
            with self.subTest(font=FONT_FILES[index][0]):
                font = strip(index)
                empty = [slot for slot in range(1, GLYPHS + 1)
                         if not (font.pixels[1:, font.left[slot]:font.right[slot], 3] > 0).any()]
                self.assertEqual(empty, [])
                self.assertFalse((font.pixels[1:, :font.right[0], 3] > 0).any(), "ink in the blank")


if __name__ == "__main__":
    datacheck.main()
