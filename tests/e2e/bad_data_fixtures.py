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


def png_ending_in_empty_image_data(width, height, kept):
    """An 8-bit RGBA PNG of width x height pixels whose first image data
    chunk holds the first kept bytes of its compressed stream, followed by
    an empty one, and nothing after it: no end chunk."""
    row = b"\0" + b"\x80" * (4 * width)
    body = zlib.compress(row * height)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (PNG_SIGNATURE + _png_chunk(b"IHDR", header) + _png_chunk(b"IDAT", body[:kept])
            + _png_chunk(b"IDAT", b""))


def png_signature_then(rest):
    """A file that starts like a PNG and is not one."""
    return PNG_SIGNATURE + rest


def as_edited(content):
    """A PNG saved again as an image editor writes it, its pixels the same:
    gAMA, cHRM, pHYs, tEXt, bKGD and tIME chunks before the image data."""
    from PIL import Image, PngImagePlugin
    picture = Image.open(io.BytesIO(content))
    picture.load()
    info = PngImagePlugin.PngInfo()
    info.add(b"gAMA", struct.pack(">I", 45455))
    info.add(b"cHRM", struct.pack(">8I", 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000))
    info.add_text("Software", "an image editor")
    info.add(b"bKGD", struct.pack(">3H", 255, 255, 255) if picture.mode in ("RGB", "RGBA")
             else struct.pack(">H", 0))
    info.add(b"tIME", struct.pack(">HBBBBB", 2026, 12, 16, 12, 0, 0))
    out = io.BytesIO()
    picture.save(out, "PNG", pnginfo=info, dpi=(72, 72))
    return out.getvalue()


def cut_inside(png, kind):
    """A PNG cut in the middle of the data of its first chunk of a kind."""
    at = 8
    while at + 8 <= len(png):
        length, = struct.unpack(">I", png[at:at + 4])
        if png[at + 4:at + 8] == kind:
            return png[:at + 8 + max(1, length // 2)]
        at += 12 + length
    raise ValueError("no %r chunk" % kind)


def gif_cut_in_its_comment(content):
    """A PNG's picture as a GIF with a comment, cut inside the comment."""
    from PIL import Image
    out = io.BytesIO()
    Image.open(io.BytesIO(content)).convert("P").save(out, "GIF", comment=b"an image editor")
    gif = out.getvalue()
    return gif[:gif.index(b"\x21\xfe") + 5]


def xpm(width=16, height=16):
    """A small two-colour XPM picture, the text format."""
    rows = ['"%s",' % "".join("." if (x + y) % 2 else " " for x in range(width)) for y in range(height)]
    return ('/* XPM */\nstatic char *picture[] = {\n"%d %d 2 1",\n"  c None",\n". c #000000",\n%s\n};\n'
            % (width, height, "\n".join(rows))).encode()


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


def sound_maker(*arguments, given=None):
    """What the tests' sound_file_maker tool writes, given these arguments
    and, where given holds bytes, a file of them as the one to read."""
    build = os.environ.get("QUELVORA_BUILD_DIR", os.getcwd())
    tool = os.path.join(build, "tests", "sound_file_maker")
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "sound")
        files = []
        if given is not None:
            files.append(os.path.join(folder, "given"))
            with open(files[0], "wb") as file:
                file.write(given)
        subprocess.run([tool] + [str(a) for a in arguments] + files + [out], check=True)
        with open(out, "rb") as made:
            return made.read()


def sound_file(kind, *numbers):
    """A sound file of another kind the mixer reads, written by the tests'
    sound_file_maker tool (Ogg Vorbis and FLAC by the codecs' encoders):
    sound_file("aiff", channels, bits, rate, frames), ("8svx", rate, bytes),
    ("voc", channels, bits, rate, bytes), ("ogg", channels, rate, frames[,
    page bytes]), ("flac", channels, bits, rate, frames),
    ("flac-claiming-stereo", bits, rate, frames) (mono frames), ("ms-adpcm"
    or "ima-adpcm", channels, rate, frames)."""
    return sound_maker(kind, *numbers)


def claiming(sound, claimed):
    """The sound file with the length its kind gives claiming claimed
    instead, as the tests' sound_file_maker sets it: a VOC's last block (its
    end block dropped), a FLAC's stream header, an Ogg Vorbis stream's last
    page (its checksum made anew)."""
    return sound_maker("claiming", claimed, given=sound)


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
