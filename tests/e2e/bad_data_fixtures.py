"""Broken and oversized data files for the bad-data matrix: each maker
returns the bytes of one file. Pictures that would be huge once decoded are
written by hand (tiny on disk, no decoded copy in the test's own memory)."""
import io
import os
import random
import struct
import subprocess
import tempfile
import zlib


# In place of a file's bytes: a folder where the file should be, which opens
# for reading on Linux and fails only when read.
FOLDER = object()


def garbage(size, seed):
    """size pseudo-random bytes, the same on every run."""
    return random.Random(seed).randbytes(size)


def half(content):
    """A real file cut in half."""
    return content[:len(content) // 2]


def _png_chunk(kind, data):
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_bomb(width, height):
    """A valid 1-bit grey PNG of width x height black pixels: some kilobytes
    on disk, width x height bytes once loaded, four times that converted."""
    row = b"\0" * (1 + (width + 7) // 8)
    packer = zlib.compressobj(9)
    body = b"".join(packer.compress(row) for _ in range(height)) + packer.flush()
    header = struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)
    return (PNG_SIGNATURE + _png_chunk(b"IHDR", header) + _png_chunk(b"IDAT", body)
            + _png_chunk(b"IEND", b""))


def png_signature_then(rest):
    """A file that starts like a PNG and is not one."""
    return PNG_SIGNATURE + rest


def with_block_align(wav_bytes, align):
    """A WAV whose format chunk gives another block align."""
    at = wav_bytes.index(b"fmt ") + 8 + 12
    return wav_bytes[:at] + struct.pack("<H", align) + wav_bytes[at + 2:]


def strip_with_runs(runs, marker, height=30):
    """A glyph strip with the given number of two-column runs of the marker
    colour in its top row, one unmarked column between runs."""
    from PIL import Image
    width = 4 + 3 * runs
    picture = Image.new("RGBA", (width, height), (255, 255, 255, 0))
    pixels = picture.load()
    for run in range(runs):
        x = 3 + 3 * run
        pixels[x, 0] = marker
        pixels[x + 1, 0] = marker
    out = io.BytesIO()
    picture.save(out, "PNG")
    return out.getvalue()


def wav(channels=2, rate=22050, bits=16, claimed=None):
    """A PCM WAV file of a tenth of a second of silence (as much as for two
    channels when it claims none); its data chunk claims claimed bytes when
    given."""
    frame = channels * bits // 8
    data = b"\0" * (rate // 10 * (channels or 2) * bits // 8)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * frame, frame, bits)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
            + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", len(data) if claimed is None else claimed) + data)


def sound_file(kind, *numbers):
    """A sound file of another kind the mixer reads, written by the tests'
    sound_file_maker tool (Ogg Vorbis and FLAC by the codecs' encoders):
    sound_file("aiff", channels, bits, rate, frames), ("8svx", rate, bytes),
    ("voc", channels, bits, rate, bytes), ("ogg", channels, rate, frames),
    ("flac", channels, bits, rate, frames), ("flac-claiming-stereo", bits,
    rate, frames) (mono frames), ("ms-adpcm" or "ima-adpcm", channels, rate,
    frames)."""
    build = os.environ.get("QUELVORA_BUILD_DIR", os.getcwd())
    tool = os.path.join(build, "tests", "sound_file_maker")
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "sound")
        subprocess.run([tool, kind] + [str(n) for n in numbers] + [out], check=True)
        with open(out, "rb") as made:
            return made.read()


def bmp_claiming(width, height):
    """A 24-bit BMP header of width x height pixels with one row of data."""
    pixels = b"\xff" * (((width * 3 + 3) // 4) * 4)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, 0, 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels


def interface_blocks(real, count, text_size, real_first=True):
    """count blocks: the real interface file's 37 and further ones whose
    texts are text_size bytes long, after the real ones or before them."""
    extra = b"".join(b"EXTRA_%05d\n%s\n\n" % (n, b"x" * text_size) for n in range(count - 37))
    real = real.rstrip(b"\n") + b"\n\n"
    return real + extra if real_first else extra + real


def puzzle_lines(line, count):
    """count copies of one puzzle line."""
    return (line + b"\n") * count
