#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into corpus/<target>/.

Each seed is a small file: valid ones taken from the game's generated data,
made by the tests' sound-file maker and by the fuzz build's picture-seed
maker, and broken ones that reach the readers' edges. Pass the build folder
that holds data/ and tests/sound_file_maker, and the fuzz build folder that
holds picture_seed_maker; name targets to write only their seeds. The seeds
are committed; run this again only to change them:

    /usr/bin/python3 tests/fuzz/make_corpus.py build build-fuzz [TARGET...]
"""
import io
import math
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

from PIL import Image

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


def made_by(tool, *arguments):
    """The file a maker tool writes to the path given as its last argument."""
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder) / "sound"
        subprocess.run([str(tool)] + [str(a) for a in arguments] + [str(out)], check=True)
        return out.read_bytes()


def pcm_wav(channels, bits, rate, frames):
    """A PCM WAV of a quiet tone, written by Python's wave module."""
    out = io.BytesIO()
    with wave.open(out, "wb") as file:
        file.setnchannels(channels)
        file.setsampwidth(bits // 8)
        file.setframerate(rate)
        samples = bytearray()
        for frame in range(frames):
            for channel in range(channels):
                value = math.sin(frame * (channel + 1) * 0.05) * 0.25
                if bits == 8:
                    samples += struct.pack("<B", 128 + int(value * 127))
                else:
                    samples += struct.pack("<h", int(value * 32767))
        file.writeframes(bytes(samples))
    return out.getvalue()


def form_chunks(form, order):
    """The chunks of a RIFF ("<") or IFF (">") form after its type, as
    (type, body)."""
    chunks = []
    at = 12
    while at + 8 <= len(form):
        kind, length = form[at:at + 4], struct.unpack(order + "I", form[at + 4:at + 8])[0]
        chunks.append((kind, form[at + 8:at + 8 + length]))
        at += 8 + length + (length & 1)
    return chunks


def riff(chunks):
    body = b"WAVE" + b"".join(kind + struct.pack("<I", len(data)) + data + b"\0" * (len(data) & 1)
                              for kind, data in chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def iff_chunk(kind, body):
    return kind + struct.pack(">I", len(body)) + body + b"\0" * (len(body) & 1)


def iff_form(form, chunks):
    return b"FORM" + struct.pack(">I", 4 + len(chunks)) + form + chunks


def with_block_align(wav, align):
    """The WAV with its format chunk's block align replaced."""
    at = wav.index(b"fmt ") + 8 + 12
    return wav[:at] + struct.pack("<H", align) + wav[at + 2:]


def sound_seeds(build):
    """Small files of every kind, written by the tests' own maker (Ogg
    Vorbis and FLAC through the codecs' encoders, ADPCM WAVs through
    libsndfile) and by Python's wave module, and a few broken ones by hand."""
    maker = build / "tests" / "sound_file_maker"

    def made(*arguments):
        return made_by(maker, *arguments)

    def claiming(sound, claimed):
        """The sound with the length its kind gives claiming claimed, as
        the maker sets it (a VOC's last block, a FLAC's stream header, an
        Ogg Vorbis stream's last page)."""
        with tempfile.TemporaryDirectory() as folder:
            given = pathlib.Path(folder) / "given"
            given.write_bytes(sound)
            return made("claiming", claimed, given)

    seeds = {
        "aiff_stereo": made("aiff", 2, 16, 22050, 64),
        "aiff_64_channels": made("aiff", 64, 8, 352800, 4),
        "8svx": made("8svx", 8000, 64),
        "voc_samples": made("voc", 1, 8, 11025, 64),
        "voc_16_bit_stereo": made("voc", 2, 16, 44100, 64),
        "ogg_stereo": made("ogg", 2, 22050, 200),
        "ogg_mono_low_rate": made("ogg", 1, 1000, 200),
        # Pages of 256 bytes: a stream of several pages of samples.
        "ogg_mono_small_pages": made("ogg", 1, 11025, 4410, 256),
        "flac_stereo": made("flac", 2, 16, 22050, 200),
        "flac_mono": made("flac", 1, 16, 8000, 200),
        # Mono frames in a stream whose header says stereo.
        "flac_mono_frames_claiming_stereo": made("flac-claiming-stereo", 16, 22050, 200),
        "ms_adpcm_mono": made("ms-adpcm", 1, 22050, 600),
        "ms_adpcm_stereo": made("ms-adpcm", 2, 11025, 600),
        "ima_adpcm_mono": made("ima-adpcm", 1, 8000, 600),
        "ima_adpcm_stereo": made("ima-adpcm", 2, 22050, 600),
        "wav_8_bit_mono": pcm_wav(1, 8, 11025, 200),
        "wav_16_bit_stereo": pcm_wav(2, 16, 22050, 100),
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
    # The chunks SDL's reader passes over before the format: a fact and a list.
    chunks = dict(form_chunks(seeds["wav_16_bit_stereo"], "<"))
    info = b"INFO" + b"ISFT" + struct.pack("<I", 8) + b"Quelvor\0"
    seeds["wav_fact_and_list_before_format"] = riff([(b"fact", struct.pack("<I", 100)), (b"LIST", info),
                                                     (b"fmt ", chunks[b"fmt "]), (b"data", chunks[b"data"])])
    # ADPCM decoders divide by the block align.
    seeds["ms_adpcm_block_align_0"] = with_block_align(seeds["ms_adpcm_stereo"], 0)
    seeds["ima_adpcm_block_align_0"] = with_block_align(seeds["ima_adpcm_mono"], 0)
    # A data chunk that claims 4 GB: SDL's reader allocates what it claims.
    pcm = seeds["wav_8_bit_mono"]
    at = pcm.index(b"data") + 4
    seeds["wav_data_claiming_4_gb"] = pcm[:at] + struct.pack("<I", 0xFFFFFFF0) + pcm[at + 4:]
    # Files on which the mixer's loaders go wrong: a VOC whose block after
    # its samples runs past the end (the loader keeps its sample buffer), an
    # AIFF whose sound chunk ends inside its offset (the loader takes what its
    # reader did not fill, then keeps the file open and its buffer), a FLAC
    # without its stream header (the loader reports success without ever
    # setting the format).
    voc = seeds["voc_samples"]
    seeds["voc_block_past_end_after_samples"] = voc[:-1] + b"\x05" + struct.pack("<I", 1000)[:3] + b"hi"
    aiff = dict(form_chunks(seeds["aiff_stereo"], ">"))
    seeds["aiff_sound_chunk_cut_in_offset"] = iff_form(b"AIFF", iff_chunk(b"COMM", aiff[b"COMM"])
                                                        + iff_chunk(b"SSND", aiff[b"SSND"])[:10])
    seeds["flac_without_stream_header"] = b"fLaC\x81\x00\x00\x00"
    # A FLAC whose first stream header is right and whose second, which the
    # loader takes, gives a rate of 0.
    flac = seeds["flac_stereo"]
    assert flac[4] & 0x7F == 0 and flac[5:8] == b"\0\0\x22"
    header = flac[8:42]
    without_rate = header[:10] + b"\0\0" + bytes([header[12] & 0x0F]) + header[13:]
    seeds["flac_second_stream_header_of_rate_0"] = (b"fLaC" + b"\0\0\0\x22" + header + bytes([flac[4] & 0x80])
                                                    + b"\0\0\x22" + without_rate + flac[42:])
    # ADPCM WAVs on which SDL's decoders give up after the data chunk is
    # read, whose buffer then nobody frees: samples per block that need more
    # than the block align holds, an MS ADPCM block whose predictor is past
    # the seven the format has, an IMA ADPCM of three channels.
    seeds["ima_adpcm_blocks_shorter_than_their_samples"] = with_block_align(seeds["ima_adpcm_mono"], 4)
    ima = seeds["ima_adpcm_stereo"]
    at = ima.index(b"fmt ") + 8 + 2
    seeds["ima_adpcm_3_channels"] = ima[:at] + struct.pack("<H", 3) + ima[at + 2:]
    ms = seeds["ms_adpcm_mono"]
    at = ms.index(b"data") + 8
    seeds["ms_adpcm_predictor_7"] = ms[:at] + b"\x07" + ms[at + 1:]
    # Blocks whose 24-bit length claims 16 MB over a few bytes: the loader
    # reads the missing part again and makes room for it twice, the converter
    # many times more. The old sample block, the newer one of 16-bit stereo
    # at 200 Hz, a continuation after whole samples.
    claim = 0xFFFFFF
    seeds["voc_block_claiming_16_mb"] = claiming(voc_header + b"\x01" + struct.pack("<I", 6)[:3] + b"\xd3\x00"
                                                 + b"\x80" * 4 + b"\x00", claim)
    seeds["voc_16_bit_block_claiming_16_mb"] = claiming(made("voc", 2, 16, 200, 4), claim)
    seeds["voc_continuation_claiming_16_mb"] = claiming(voc[:-1] + b"\x02" + struct.pack("<I", 4)[:3]
                                                        + b"\x80" * 4 + b"\x00", claim)
    # After an extended block only a data block sets the sample size.
    continuation = b"\x02" + struct.pack("<I", 32)[:3] + b"\x80" * 32
    seeds["voc_extended_then_continuations"] = (voc_header + b"\x08" + struct.pack("<I", 4)[:3]
                                                + b"\x00\xd3\x00\x01" + continuation * 2 + b"\x00")
    # One frame under a header that gives 268434456 samples, whose room the
    # loader makes and hands over whole.
    for rate in (44100, 22050):
        seeds["flac_total_over_one_frame_%d" % rate] = claiming(made("flac", 2, 16, rate, 4096), 268434456)
    # Ogg Vorbis streams whose last page claims 200 million frames (in pages
    # of 256 bytes, so that the last is not the first of samples): the
    # loader makes room for all of them and hands it over, at the device's
    # format too.
    for channels, rate in ((1, 11025), (2, 22050)):
        seeds["ogg_claiming_200_million_frames_%d_%d" % (channels, rate)] = claiming(
            made("ogg", channels, rate, 4410, 256), 200000000)
    for name, data in seeds.items():
        write("sound_file", name, data)


# Pictures of the generated data small enough for the picture target's
# longest input: letter cells of each state, buttons, score frames, the
# board's frame, a wheel picture and a glyph strip.
DATA_PICTURES = [
    "img/jugar/bloqueado/a.png",
    "img/jugar/disponible/nn.png",
    "img/jugar/resaltado/q.png",
    "img/jugar/boton1.png",
    "img/jugar/boton2.png",
    "img/jugar/marcador2.png",
    "img/jugar/marcopanel.png",
    "img/inicio/flechader.png",
    "img/idioma/boton.png",
    "img/jugar/ruleta/eu/00r.png",
    "font/franklin22.png",
]


def png_chunk(kind, data):
    """A whole PNG chunk: its length, type, data and CRC."""
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_chunks(png):
    """The chunks of a PNG after its signature, as (start, type, end)."""
    chunks = []
    at = 8
    while at + 12 <= len(png):
        length = struct.unpack(">I", png[at:at + 4])[0]
        chunks.append((at, png[at + 4:at + 8], at + 12 + length))
        at += 12 + length
    return chunks


def picture_seeds(build, fuzz_build):
    """PNG pictures of the game's data and of libpng's every colour type,
    depth, interlacing and ancillary chunk (the fuzz build's seed maker),
    the same cut short at each place the judgement of a picture file tells
    apart, and pictures of the kinds SDL_image reads besides PNG."""
    seeds = {}
    for path in DATA_PICTURES:
        name = "data_" + path.replace("img/", "").replace("/", "_").replace(".png", "")
        seeds[name] = (build / "data" / path).read_bytes()
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([str(fuzz_build / "picture_seed_maker"), folder], check=True)
        for made in sorted(pathlib.Path(folder).iterdir()):
            seeds[made.name] = made.read_bytes()

    # The edited picture has chunks before its image data and the image
    # data in several chunks.
    edited = seeds["edited_rgba"]
    chunks = png_chunks(edited)
    image_data = [c for c in chunks if c[1] == b"IDAT"]
    text = next(c for c in chunks if c[1] == b"tEXt")
    seeds["cut_in_signature"] = edited[:5]
    seeds["signature_only"] = edited[:8]
    seeds["cut_in_chunk_header"] = edited[:8 + 6]
    seeds["cut_in_chunk_before_image_data"] = edited[:text[0] + 10]
    seeds["cut_in_image_data"] = edited[:image_data[0][0] + 100]
    seeds["cut_in_crc_of_image_data"] = edited[:image_data[0][2] - 2]
    # Whole chunks only, but not all the image data, or no end chunk.
    seeds["cut_after_first_image_data_chunk"] = edited[:image_data[0][2]]
    seeds["cut_after_image_data"] = edited[:image_data[-1][2]]
    seeds["cut_in_end_chunk"] = edited[:image_data[-1][2] + 5]
    # A chunk length past the largest libpng takes.
    seeds["chunk_longer_than_2_gb"] = edited[:8] + b"\x80\0\0\0" + edited[12:]
    # Empty image data chunks last, with image data still owed or not, and
    # with an end chunk or without: libpng reads an empty last chunk again
    # for ever where nothing follows it.
    stream = b"".join(edited[start + 8:end - 4] for start, kind, end in image_data)
    before = edited[:image_data[0][0]]
    end_chunk = png_chunk(b"IEND", b"")
    for name, pieces in [("all_image_data_then_empty_chunks", [stream, b"", b""]),
                         ("half_the_image_data_then_an_empty_chunk", [stream[:len(stream) // 2], b""]),
                         ("only_empty_image_data_chunks", [b"", b""])]:
        laid_out = before + b"".join(png_chunk(b"IDAT", piece) for piece in pieces)
        seeds[name] = laid_out + end_chunk
        seeds[name + "_without_end"] = laid_out

    small = Image.new("RGB", (9, 7))
    small.putdata([(x * 28, y * 36, (x * y) % 256) for y in range(7) for x in range(9)])
    for kind in ("GIF", "BMP"):
        out = io.BytesIO()
        small.save(out, kind)
        seeds[kind.lower()] = out.getvalue()
    seeds["xpm"] = (b'/* XPM */\nstatic char *cell[] = {\n"4 3 2 1",\n"  c None",\n". c #FF0000",\n'
                    b'" .. ",\n"....",\n" .. "};\n')
    for name, data in seeds.items():
        write("picture_file", name, data)


TARGETS = ("interface_texts", "puzzle_file", "glyph_strip", "sound_file", "picture_file")


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build")
    fuzz_build = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else "build-fuzz")
    targets = sys.argv[3:] or TARGETS
    unknown = [t for t in targets if t not in TARGETS]
    if unknown:
        sys.exit("unknown targets: " + " ".join(unknown))
    lang = build / "data" / "lang"
    writers = {
        "interface_texts": lambda: interface_seeds((lang / "es_interface.txt").read_bytes()),
        "puzzle_file": lambda: puzzle_seeds((lang / "es_paneles.txt").read_bytes()),
        "glyph_strip": glyph_seeds,
        "sound_file": lambda: sound_seeds(build),
        "picture_file": lambda: picture_seeds(build, fuzz_build),
    }
    for target in targets:
        shutil.rmtree(CORPUS / target, ignore_errors=True)
        (CORPUS / target).mkdir(parents=True)
        writers[target]()


if __name__ == "__main__":
    main()
