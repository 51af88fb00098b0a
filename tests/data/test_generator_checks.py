"""The data generator refuses sources the game could not use, naming the
file and line, and converts good ones to Windows-1252 with LF line ends."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import datacheck

datacheck.sources_on_path()
from gen import puzzles, texts  # noqa: E402
from gen.cp1252 import DataError  # noqa: E402

GOOD = "HOLA/MUNDO;Un saludo"

# A bad puzzle line and a word its refusal must contain.
BAD_PUZZLES = (
    ("UNO/DOS/TRES/CUATRO/CINCO/SEIS;Seis líneas", "6 board lines"),
    ("ABCDEFGHIJKLMNOPQ;Diecisiete", "17 characters"),
    ("UNO/DOS/TRES/ABCDEFGHIJKLMNO;Cuarta larga", "board line 4"),
    ("ABCDEFGHIJKLMNO/DOS/TRES/CUATRO/CINCO;Primera larga", "board line 1"),
    ("UNO/DOS/TRES/CUATRO/ABCDEFGHIJKLMNO;Quinta larga", "board line 5"),
    ("AÑO 2024;Cifras", "'2'"),
    ("FIN.;Punto", "'.'"),
    ("L'ARBRE;Apóstrofo", "\"'\""),
    ("BIEN-HECHO;Guion", "'-'"),
    ("PINGÜINO;Diéresis", "'Ü'"),
    ("\"CITA\";Comillas", "'\"'"),
    ("HORA: YA;Dos puntos", "':'"),
    (" HOLA;Blanco delante", "begins or ends with a blank"),
    ("HOLA /MUNDO;Blanco detrás", "begins or ends with a blank"),
    ("HOLA//MUNDO;Línea vacía", "board line 2 is empty"),
    ("HOLA MUNDO", "no \";\""),
    ("CASA;" + "i" * 77, "77 characters"),
    ("CASA;", "the hint is empty"),
    ("CASA;Cuesta 5 €", "cannot draw"),
    ("CASA;Őrség", "cannot draw"),
    ("CASA;" + "W" * 76, "px wide"),
    ("hola/mundo;Otra vez", "the same board as line 1"),
)

GOOD_PUZZLES = (
    ("ABCDEFGHIJKLMNOP;Dieciséis en una fila", b"ABCDEFGHIJKLMNOP;Diecis\xe9is en una fila\n"),
    ("ABCDEFGHIJKLMN/B/C/D/ABCDEFGHIJKLMN;Catorce arriba y abajo",
     b"ABCDEFGHIJKLMN/B/C/D/ABCDEFGHIJKLMN;Catorce arriba y abajo\n"),
    ("¿QUÉ AÑO?/¡ÉSTE!;Signos y eñes; también aquí", b"\xbfQU\xc9 A\xd1O?/\xa1\xc9STE!;Signos y e\xf1es; tambi\xe9n aqu\xed\n"),
    ("PARTI\u00adCIPAR;Guion blando", b"PARTI\xadCIPAR;Guion blando\n"),
)


def convert(lines):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "xx_paneles.txt")
        with open(path, "w", encoding="utf-8", newline="\n") as sink:
            sink.write("\n".join(lines) + "\n")
        return puzzles.convert(path, "xx_paneles.txt")


class PuzzleChecks(unittest.TestCase):
    def test_each_fault_is_refused_with_its_line(self):
        for line, words in BAD_PUZZLES:
            with self.subTest(line=line):
                data, problems = convert([GOOD, line])
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith("xx_paneles.txt:2: "), problems[0])
                self.assertIn(words, problems[0])

    def test_an_empty_line_between_puzzles_is_refused(self):
        problems = convert([GOOD, "", "CASA;Hogar"])[1]
        self.assertEqual(problems, ["xx_paneles.txt:2: empty line; the game stops reading at it"])

    def test_good_lines_become_windows_1252(self):
        for line, expected in GOOD_PUZZLES:
            with self.subTest(line=line):
                data, problems = convert([line])
                self.assertEqual(problems, [])
                self.assertEqual(data, expected)

    def test_every_problem_of_a_file_is_reported(self):
        problems = convert(["FIN.;Punto", GOOD, "ABCDEFGHIJKLMNOPQ;Larga"])[1]
        self.assertEqual([p.split(": ")[0] for p in problems],
                         ["xx_paneles.txt:1", "xx_paneles.txt:3"])


class MissingPuzzleFile(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.saved = puzzles.SOURCE_DIR
        puzzles.SOURCE_DIR = os.path.join(self.folder, "lang")
        os.makedirs(puzzles.SOURCE_DIR)

    def tearDown(self):
        puzzles.SOURCE_DIR = self.saved
        shutil.rmtree(self.folder)

    def test_missing_file_is_refused(self):
        with self.assertRaises(DataError) as refused:
            puzzles.write_all(os.path.join(self.folder, "data"))
        self.assertIn("en_paneles.txt: missing", str(refused.exception))


class InterfaceTextChecks(unittest.TestCase):
    """Runs the generator on a copy of the sources with one text broken."""

    CASES = (
        ("PLAY_COMPRAR", "Buy a vowel", "Buy a vowel right now", "px wide in font 1"),
        ("PLAY_SI", "Yes", "Yes \u2713", "has no Windows-1252 byte"),
        ("PLAY_NO", "No", "No \u20ac", "the fonts cannot draw"),
        ("SCORE_GANADOR", "Winner: ", "Winner:", "must end with a blank"),
        ("STATUS_CONGRATS", "Well done! You solved the puzzle.", "", "is empty"),
    )

    def run_generator(self, key, old, new):
        with tempfile.TemporaryDirectory() as folder:
            assets = os.path.join(datacheck.SOURCE_DIR, "assets")
            copy = os.path.join(folder, "assets")
            shutil.copytree(assets, copy, ignore=shutil.ignore_patterns("__pycache__"))
            path = os.path.join(copy, "lang", "en_interface.txt")
            with open(path, encoding="utf-8") as source:
                text = source.read()
            block = "%s\n%s\n" % (key, old)
            self.assertIn(block, text)
            with open(path, "w", encoding="utf-8", newline="\n") as sink:
                sink.write(text.replace(block, "%s\n%s\n" % (key, new)))
            return subprocess.run([sys.executable, os.path.join(copy, "generate.py"),
                                   "--out", os.path.join(folder, "data")],
                                  capture_output=True, text=True)

    def test_generator_exits_with_the_reason(self):
        for key, old, new, words in self.CASES:
            with self.subTest(key=key):
                run = self.run_generator(key, old, new)
                self.assertEqual(run.returncode, 1, run.stderr)
                self.assertIn("lang/en_interface.txt", run.stderr)
                self.assertIn(words, run.stderr)

    def test_texts_convert_to_windows_1252(self):
        data, problems = texts.convert("es")
        self.assertEqual(problems, [])
        self.assertIn(b"PLAY_SI\nS\xed\n\n", data)


if __name__ == "__main__":
    datacheck.main()
