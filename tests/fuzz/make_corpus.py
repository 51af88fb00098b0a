#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into corpus/<target>/.

Each seed is a small file: valid ones taken from the game's generated data
and made by the tests' sound-file maker (pass the build folder that holds
data/lang/ and tests/sound_file_maker), and broken ones that reach the
readers' edges. The seeds are committed; run this again only to change them:

    python3 tests/fuzz/make_corpus.py build
"""
import pathlib
import shutil
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"


def write(target, name, data):
    path = CORPUS / target / name
    path.write_bytes(data)


def interface_seeds(real):
    blocks = real.split(b"\n\n")
    blocks = [b for b in blocks if b]
    assert len(blocks) == 37, len(blocks)
    whole = b"".join(b + b"\n\n" for b in blocks)
    seeds = {
        "real_es": real,
        "crlf": whole.replace(b"\n", b"\r\n"),
        "no_last_separator": whole[:-1],
        "no_last_line_end": whole[:-2],
        "blocks_36_with_separator": b"".join(b + b"\n\n" for b in blocks[:36]),
        "blocks_36_without_separator": b"".join(b + b"\n\n" for b in blocks[:36])[:-2],
        "blocks_38": whole + b"EXTRA_KEY\nExtra\n\n",
        "empty": b"",
        "only_line_end": b"\n",
        "two_char_separator": whole.replace(b"\n\n", b"\n  \n", 3),
        "one_char_separator": whole.replace(b"\n\n", b"\n \n"),
        "trailing_blank_key": whole.replace(b"PLAY_SI\n", b"PLAY_SI \n"),
        "empty_text": whole.replace(b"PLAY_NO\nNo\n", b"PLAY_NO\n\n"),
        "duplicate_key": whole.replace(b"PLAY_SALIR\n", b"PLAY_TIRAR\n"),
        "truncated_mid_block": whole[: len(whole) // 2 + 3],
        "last_key_alone": b"".join(b + b"\n\n" for b in blocks[:36]) + b"SCORE_NINGUNO",
        "lone_cr": whole.replace(b"\n\n", b"\r\n\r", 5),
        "cr_at_end": whole[:-2] + b"\r",
        "over_long_line": b"PLAY_TIRAR\n" + b"x" * 3000 + b"\n\n",
        "nul_bytes": whole.replace(b"Tirar", b"Ti\0rar"),
    }
    for name, data in seeds.items():
        write("interface_texts", name, data)


def puzzle_seeds(real):
    lines = real.split(b"\n")[:24]
    good = b"\n".join(lines) + b"\n"
    seeds = {
        "real_es_24_lines": good,
        "crlf": good.replace(b"\n", b"\r\n"),
        "no_final_line_end": good[:-1],
        "cr_without_line_end": good[:-1] + b"\r",
        "empty": b"",
        "empty_first_line": b"\n" + good,
        "empty_line_in_middle": b"A QUIEN MADRUGA;Uno\n\nDIOS LE AYUDA;Dos\n",
        "crlf_empty_line": b"HOLA;Saludo\r\n\r\nADIOS;Otro\r\n",
        "no_semicolon": b"SIN PISTA/EN ESTA LINEA\n",
        "leading_semicolon": b";Solo pista\n",
        "trailing_semicolon": b"SOLO PANEL;\n",
        "two_semicolons": b"UNO;dos;tres\n",
        "six_lines": b"A/B/C/D/E/F;Seis\n",
        "line_of_16_and_17": b"ABCDEFGHIJKLMNOP;Cabe\nABCDEFGHIJKLMNOPQ;No cabe\n",
        "line_of_13_in_14": b"A/B/C/D/ABCDEFGHIJKLM;Cinco\n",
        "fourth_of_four_15": b"A/B/C/ABCDEFGHIJKLMNO;Cuatro\n",
        "first_of_five_15": b"ABCDEFGHIJKLMNO/B/C/D/E;Cinco\n",
        "fifth_of_five_15": b"A/B/C/D/ABCDEFGHIJKLMNO;Cinco\n",
        "two_long_lines": b"ABCDEFGHIJKLMNOPQ/ABCDEFGHIJKLMNOPQRS;Dos\n",
        "refused_bytes": b"PI 3.14-15 A\xfcN;Raro\n",
        "slashes_at_ends": b"/HOLA/;Vacias\n//;Solo barras\n",
        "lower_and_accents": b"\xe1rbol \xf1and\xfa \xbfqu\xe9?\xa1s\xed!, a\xadb;Min\xfasculas\n",
        "hint_76_and_77": b"HOLA;" + b"h" * 76 + b"\nADIOS;" + b"h" * 77 + b"\n",
        "over_long_line": b"X" * 4000 + b";" + b"y" * 2000 + b"\n",
        "nul_bytes": b"HO\0LA;Nul\0o\n",
        "only_blanks_and_zeros": b"    0000    ;Vacio\n",
        "single_letter_lines": b"".join(bytes([c]) + b";L\n" for c in range(ord("A"), ord("Z") + 1)),
    }
    for name, data in seeds.items():
        write("puzzle_file", name, data)


TRANSPARENT, MARKER, OTHER = 9, 0, 200


def strip(width, height, codes, marker=(0, 0, 0, 255), x=0, y=0, spacing=1):
    header = struct.pack("<HB4BbbB", width - 1, height - 1, *marker, x, y, spacing)
    return header + bytes(codes)


def runs_strip(runs, run_width, gap, height, lead=2, marker=(214, 31, 74, 255), last_marked=False):
    """Marker in row 0 over each run, the glyph's own colour below."""
    columns = [False] * lead
    for _ in range(runs):
        columns += [True] * run_width + [False] * gap
    if last_marked:
        columns[-1] = True
    else:
        columns.append(False)
    width = len(columns)
    codes = [MARKER if c else TRANSPARENT for c in columns]
    for row in range(1, height):
        codes += [OTHER if c else TRANSPARENT for c in columns]
    return width, height, codes, marker


def glyph_seeds():
    seeds = {}
    w, h, codes, marker = runs_strip(109, 3, 1, 6)
    seeds["valid_109_glyphs"] = strip(w, h, codes, marker, x=10, y=20, spacing=2)
    w, h, codes, marker = runs_strip(3, 2, 2, 4)
    seeds["valid_small"] = strip(w, h, codes, marker)
    seeds["no_marker"] = strip(40, 4, [TRANSPARENT] * 160)
    w, h, codes, marker = runs_strip(5, 2, 1, 3, last_marked=True)
    seeds["marker_in_last_column"] = strip(w, h, codes, marker)
    w, h, codes, marker = runs_strip(140, 1, 1, 2)
    seeds["more_than_127_runs"] = strip(w, h, codes, marker)
    w, h, codes, marker = runs_strip(4, 2, 1, 3, lead=1)
    seeds["first_run_at_margin"] = strip(w, h, codes, marker)
    w, h, codes, marker = runs_strip(4, 2, 1, 3, lead=0)
    seeds["first_run_at_column_0"] = strip(w, h, codes, marker)
    # The marker's colour one off in each component, and at another alpha.
    seeds["near_marker"] = strip(24, 2, [1, 2, 3, 4, 5, 6, 7, 8, TRANSPARENT, 0, TRANSPARENT, TRANSPARENT] * 4)
    # Marks only in the strip's last row.
    seeds["marker_in_last_row"] = strip(30, 5, [TRANSPARENT] * 120 + [TRANSPARENT, TRANSPARENT, 0, 0, TRANSPARENT] * 6)
    # A short pattern repeated over the widest strip SDL makes (16383
    # columns, 4095 runs), and over one column more, which SDL refuses.
    seeds["widest_repeated"] = strip(16383, 1, [TRANSPARENT, TRANSPARENT, 0, TRANSPARENT])
    seeds["too_wide_for_sdl"] = strip(16384, 1, [TRANSPARENT, TRANSPARENT, 0, TRANSPARENT])
    seeds["tall_narrow"] = strip(6, 40, [TRANSPARENT, TRANSPARENT, 0, TRANSPARENT, 0, TRANSPARENT] * 40)
    seeds["header_only"] = strip(100, 3, [])
    seeds["truncated_header"] = b"\x05\x00"
    seeds["empty"] = b""
    w, h, codes, marker = runs_strip(20, 2, 1, 4)
    seeds["far_left_and_below"] = strip(w, h, codes, marker, x=-128, y=127, spacing=3)
    for name, data in seeds.items():
        write("glyph_strip", name, data)


def sound_seeds(build):
    """Small files of every kind but WAV, written by the tests' own maker
    (Ogg Vorbis and FLAC through the codecs' encoders), and a few broken
    ones by hand."""
    import subprocess
    import tempfile
    maker = build / "tests" / "sound_file_maker"

    def made(*arguments):
        with tempfile.TemporaryDirectory() as folder:
            out = pathlib.Path(folder) / "sound"
            subprocess.run([str(maker)] + [str(a) for a in arguments] + [str(out)], check=True)
            return out.read_bytes()

    seeds = {
        "aiff_stereo": made("aiff", 2, 16, 22050, 64),
        "aiff_64_channels": made("aiff", 64, 8, 352800, 4),
        "8svx": made("8svx", 8000, 64),
        "voc_samples": made("voc", 1, 8, 11025, 64),
        "voc_16_bit_stereo": made("voc", 2, 16, 44100, 64),
        "ogg_stereo": made("ogg", 2, 22050, 200),
        "ogg_mono_low_rate": made("ogg", 1, 1000, 200),
        "flac_stereo": made("flac", 2, 16, 22050, 200),
        "flac_mono": made("flac", 1, 16, 8000, 200),
    }
    voc_header = b"Creative Voice File\x1a" + struct.pack("<HHH", 26, 0x010A, 0x1129)
    # An extended block, then a sample block, a silence, a marker, text and a loop.
    seeds["voc_blocks"] = (voc_header + b"\x08" + struct.pack("<I", 4)[:3] + b"\x00\xd3\x00\x01"
                           + b"\x01" + struct.pack("<I", 34)[:3] + b"\xd3\x00" + b"\x80" * 32
                           + b"\x03" + struct.pack("<I", 3)[:3] + b"\x10\x00\xd3"
                           + b"\x04" + struct.pack("<I", 2)[:3] + b"\x01\x00"
                           + b"\x05" + struct.pack("<I", 3)[:3] + b"hi\x00"
                           + b"\x06" + struct.pack("<I", 2)[:3] + b"\x02\x00" + b"\x00")
    # A chunk whose length leads back to itself.
    stereo = seeds["aiff_stereo"]
    seeds["aiff_chunk_leading_back"] = stereo[:12] + b"NAME" + struct.pack(">I", 0xFFFFFFF8) + stereo[12:]
    seeds["form_only"] = b"FORM"
    for name, data in seeds.items():
        write("sound_file", name, data)


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    lang = build / "data" / "lang"
    for target in ("interface_texts", "puzzle_file", "glyph_strip", "sound_file"):
        shutil.rmtree(CORPUS / target, ignore_errors=True)
        (CORPUS / target).mkdir(parents=True)
    interface_seeds((lang / "es_interface.txt").read_bytes())
    puzzle_seeds((lang / "es_paneles.txt").read_bytes())
    glyph_seeds()
    sound_seeds(build)


if __name__ == "__main__":
    main()
