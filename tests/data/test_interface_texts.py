"""The three interface-text files: read as the game reads them, every key
there, every text drawable and within the place it is drawn in."""
import os
import unittest

import datacheck
from datacheck import LANGUAGES, strip, undrawable_bytes

datacheck.sources_on_path()
from gen import texts  # noqa: E402  (where each text is drawn)

KEYS = (
    "PLAY_TIRAR", "PLAY_COMPRAR", "PLAY_RESOLVER", "PLAY_SALIR", "PLAY_SI", "PLAY_NO",
    "PLAY_CANCELAR", "PLAY_REINICIAR", "PLAY_JUGAR", "PLAY_PLAYER1", "PLAY_PLAYER2",
    "PLAY_PLAYER3", "START_TITLE1", "START_TITLE2", "START_PLAYERS", "START_JUGAR",
    "START_SALIR", "STATUS_SEGURO", "STATUS_PRIMERO_TIRA", "STATUS_ESCOGE_CONSONANTE",
    "STATUS_CONSONANTE_ERRONEA", "STATUS_DEBE_COMPRAR", "STATUS_SELECCIONA_VOCAL",
    "STATUS_VOCAL_ERRONEA", "STATUS_DINERO_INSUFICIENTE", "STATUS_DEBE_RESOLVER",
    "STATUS_EQUIVOCADO", "STATUS_EQUIVOCADO_SOLO", "STATUS_CONGRATS", "STATUS_TIEMPO_AGOTADO",
    "SCORE_TITLE", "SCORE_PANELES", "SCORE_PUNTOS", "SCORE_CONTINUAR", "SCORE_GANADOR",
    "SCORE_EMPATE", "SCORE_NINGUNO",
)


def load(data):
    """What the game's loader makes of a file: (blocks in order, count, ended early)."""
    position = 0
    ended = False

    def read_line():
        nonlocal position, ended
        if ended:
            return b""
        end = data.find(b"\n", position)
        if end < 0:
            line, position, ended = data[position:], len(data), True
            return line
        line, position = data[position:end], end + 1
        return line

    def skip_separator():
        nonlocal position, ended
        for _ in range(2):
            if ended or position >= len(data):
                ended = True
                return
            position += 1
            if data[position - 1:position] == b"\n":
                return

    blocks = []
    while True:
        key = read_line()
        value = read_line()
        skip_separator()
        blocks.append((key, value))
        if ended:
            return blocks, len(blocks), len(blocks) != 37
        if len(blocks) == 37:
            return blocks, 37, False


def read(code):
    with open(os.path.join(datacheck.DATA_DIR, "lang", "%s_interface.txt" % code), "rb") as source:
        return source.read()


class InterfaceTexts(unittest.TestCase):
    def test_each_file_holds_the_37_keys_once(self):
        for code in LANGUAGES:
            with self.subTest(language=code):
                data = read(code)
                self.assertNotIn(b"\r", data)
                blocks, count, failed = load(data)
                self.assertFalse(failed)
                self.assertEqual(count, 37)
                keys = [key.decode("ascii") for key, _ in blocks]
                self.assertEqual(sorted(keys), sorted(KEYS))
                self.assertTrue(data.endswith(blocks[-1][1] + b"\n\n"), "bytes after the last block")

    def test_texts_are_drawable_and_not_empty(self):
        for code in LANGUAGES:
            for key, value in load(read(code))[0]:
                with self.subTest(language=code, key=key):
                    self.assertNotEqual(value, b"")
                    self.assertEqual(undrawable_bytes(value), [])

    def test_texts_fit_their_places(self):
        for code in LANGUAGES:
            values = {key.decode("ascii"): value for key, value in load(read(code))[0]}
            drawn = [(key, values[key], place) for key, places in texts.PLACES.items()
                     for place in places]
            drawn += [(texts.RESULT_START + "+" + ending,
                       values[texts.RESULT_START] + values[ending], texts.RESULT_PLACE)
                      for ending in texts.RESULT_ENDINGS]
            for key, value, place in drawn:
                with self.subTest(language=code, key=key):
                    self.assertLessEqual(strip(place.font).text_width(value, place.spacing),
                                         place.width, "%r in %s" % (value, place.what))

    def test_result_line_start_ends_with_a_blank(self):
        for code in LANGUAGES:
            with self.subTest(language=code):
                values = dict(load(read(code))[0])
                self.assertTrue(values[b"SCORE_GANADOR"].endswith(b" "))

    def test_every_key_has_a_place(self):
        self.assertEqual(sorted(texts.PLACES), sorted(KEYS))


if __name__ == "__main__":
    datacheck.main()
