"""The three puzzle files, read as the game's puzzle loader reads them: no
message at all, enough puzzles, none twice, every hint shown whole."""
import os
import unittest

import datacheck
from datacheck import LANGUAGES, strip, undrawable_bytes

MIN_PUZZLES = 200
HINT_FONT, HINT_WIDTH, HINT_BYTES = 3, 780, 76
ALPHABET = (b"0ABCDEFGHIJKLMN\xD1OPQRSTUVWXYZabcdefghijklmn\xF1opqrstuvwxyz"
            b"\xE1\xE9\xED\xF3\xFA\xC1\xC9\xCD\xD3\xDA\xBF?\xA1!\xAD, ")
FOLD = bytes.maketrans(b"abcdefghijklmnopqrstuvwxyz\xE1\xE9\xED\xF3\xFA\xF1 ",
                       b"ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC1\xC9\xCD\xD3\xDA\xD10")
# Row width of each board line, by the number of board lines.
ROWS = {1: (16,), 2: (16, 16), 3: (16, 16, 16), 4: (16, 16, 16, 14), 5: (14, 16, 16, 16, 14)}
# Empty cells before the first board line and after the last.
PADDING = {1: (30, 30), 2: (30, 14), 3: (14, 14), 4: (14, 0), 5: (0, 0)}


def load(data):
    """What the game's loader makes of a file: (boards as 76 cells, hints, messages, lines left unread)."""
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    boards, hints, messages = [], [], []
    read = 0
    for line in lines:
        if line.endswith(b"\r"):
            line = line[:-1]
        if line == b"":
            break
        read += 1
        board, _, hint = line.partition(b";") if b";" in line else (line, b"", line)
        boards.append(board)
        hints.append(hint)
        if len(hint) > HINT_BYTES:
            messages.append(b"warning: long hint " + hint)
    layouts = []
    for board in boards:
        parts = board.split(b"/")
        if len(parts) > 5:
            messages.append(b"too many lines: " + board)
            continue
        before, after = PADDING[len(parts)]
        cells = b"0" * before
        for part, width in zip(parts, ROWS[len(parts)]):
            if len(part) > width:
                messages.append(b"line too long: " + board)
                continue
            left = (width - len(part)) // 2
            cells += b"0" * left + part + b"0" * (width - len(part) - left)
        cells += b"0" * after
        if len(cells) != 76:
            messages.append(b"does not fit: " + board)
            continue
        for byte in cells:
            if byte not in ALPHABET:
                messages.append(b"unrecognised byte in: " + board)
        layouts.append(cells.translate(FOLD))
    return layouts, hints, messages, len(lines) - read


class Puzzles(unittest.TestCase):
    def setUp(self):
        self.files = {}
        for code in LANGUAGES:
            path = os.path.join(datacheck.DATA_DIR, "lang", "%s_paneles.txt" % code)
            if os.path.exists(path):
                with open(path, "rb") as source:
                    self.files[code] = source.read()
            else:
                print("note: %s is not there yet; its checks are skipped" % path)
        if not self.files:
            self.skipTest("no puzzle file yet")

    def test_loader_reads_every_line_without_a_message(self):
        for code, data in self.files.items():
            with self.subTest(language=code):
                self.assertNotIn(b"\r", data)
                layouts, _, messages, unread = load(data)
                self.assertEqual(messages, [])
                self.assertEqual(unread, 0, "an empty line stops the loader early")
                self.assertGreaterEqual(len(layouts), MIN_PUZZLES)

    def test_no_board_twice(self):
        for code, data in self.files.items():
            with self.subTest(language=code):
                first_line = {}
                repeated = []
                for number, cells in enumerate(load(data)[0], 1):
                    if cells in first_line:
                        repeated.append((first_line[cells], number))
                    first_line.setdefault(cells, number)
                self.assertEqual(repeated, [], "(first line, repeated line) pairs")

    def test_hints_show_whole_under_the_board(self):
        font = strip(HINT_FONT)
        for code, data in self.files.items():
            for number, hint in enumerate(load(data)[1], 1):
                with self.subTest(language=code, line=number):
                    self.assertNotEqual(hint.strip(b" "), b"")
                    self.assertEqual(undrawable_bytes(hint), [])
                    self.assertLessEqual(font.text_width(hint, 0), HINT_WIDTH, hint)


if __name__ == "__main__":
    datacheck.main()
