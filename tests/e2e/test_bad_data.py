"""Bad data, end to end: every kind of data file missing, empty, cut in
half, full of garbage or far too large, each in a data folder of its own.
For every case the program must print exactly its report lines, end with
exit code 1 after an error and 0 after warnings alone, end (or draw its
first frame) within a few seconds of processor time, stay under a memory
limit, and never crash or hang. Cases run in parallel sessions, each with
its own Xvfb. A failing case leaves its checks, output and last screen in
e2e-failures/bad_data/ in the build folder, a folder for each run.

Run with --measured LIMIT COMMAND..., this script is instead the small
wrapper that starts the program (COMMAND) under an address-space limit,
writes the program's process id to "program-pid" in the working folder
and, once it has ended, its peak resident memory (kB) to "peak-rss-kb" and
the processor time it used (seconds) to "cpu-seconds": the peak that the
kernel reports for a child includes the memory of whoever forked it, so
the program is forked from this small process rather than from the test.
"""
import os
import sys


def write_whole(name, text):
    """Writes a file that a reader sees whole or not at all."""
    with open(name + ".part", "w") as out:
        out.write(text)
    os.rename(name + ".part", name)


def run_measured(limit, command):
    import resource
    import signal
    if limit:
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    child = os.fork()
    if child == 0:
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    write_whole("program-pid", str(child))
    _, status, usage = os.wait4(child, 0)
    write_whole("peak-rss-kb", str(usage.ru_maxrss))
    write_whole("cpu-seconds", repr(usage.ru_utime + usage.ru_stime))
    if os.WIFSIGNALED(status):
        # Die the same way, so that the test sees the crash as such.
        signal.signal(os.WTERMSIG(status), signal.SIG_DFL)
        os.kill(os.getpid(), os.WTERMSIG(status))
    sys.exit(os.WEXITSTATUS(status))


if __name__ == "__main__" and sys.argv[1:2] == ["--measured"]:
    run_measured(int(sys.argv[2]), sys.argv[3:])

import concurrent.futures
import re
import time
import traceback

import bad_data_fixtures as make
import harness
from harness import REAL_DATA, Results, Session, screen_shown, shot_file, shots_folder

# The data checks read an interface-text file as the game's loader does.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))
from test_interface_texts import load as read_interface_blocks  # noqa: E402

# -- limits --------------------------------------------------------------

# Each case ends, or draws its first frame or the screen it is to show,
# within this many seconds of the program's processor time. Processor time,
# not the clock: on a busy machine the program gets only a share of a
# processor, so a bound by the clock fails cases that cost the program no
# more than on an idle one. Even processor time grows on a busy machine
# (caches and memory are shared): the costliest case, a picture of 144
# million pixels, takes about 2 s alone and up to about 4 s beside a full
# parallel test run. Not judged in a sanitized build, whose processor time
# is mostly the sanitizer's (a puzzle file of 70000 lines takes it 7 s, the
# normal build under half a second): there a case only has to end within
# the wait. The Windows program's time under Wine is its Wine process's,
# into which wine turns itself: Wine's start-up there is in it (about 0.2 s,
# as much as a start that fails at once costs), the wineserver's and Wine's
# desktop's, processes of their own, are not; its costliest case here, the
# 16 million pixels of a strip without a marker, takes under 1 s.
CPU_LIMIT = 10.0
# How long the test waits by the clock for an end, a window or a screen
# before it takes the case for hung (the harness stretches it for slower
# builds): far beyond what CPU_LIMIT allows even on a loaded machine. A case
# that hangs at full processor meets CPU_LIMIT first, one that hangs
# waiting meets this.
WAIT_LIMIT = 30.0
# Address space the program may take; a picture too large to load inside it
# must be reported, not crash the program.
ADDRESS_LIMIT = 512 << 20
# Peak resident memory of the program, unless a case says otherwise: about
# twice what a normal run takes (some 30 MB). A file is not to cost memory
# for what the program does not need of it.
MEMORY_LIMIT_KB = 64 << 10
# For a case that must hold some megabytes of text several times over, or a
# picture of some hundred megabytes.
TEXT_MEMORY_KB = 128 << 10
PICTURE_MEMORY_KB = 256 << 10
# For a file on which the libraries would hang, or make room many times
# over for what a header claims: the game's usual memory, with room to spare.
CLAIM_MEMORY_KB = 100 << 10
# What the program may write on its standard error: a library's line or
# two, never a flood. Its standard output is checked line by line.
ERROR_OUTPUT_LIMIT = 4096
# Sessions at a time: each runs an Xvfb and the program.
WORKERS = max(2, min(6, len(os.sched_getaffinity(0))))
# Where a case that is to show a screen leaves its last screenshot.
SHOTS = shots_folder("bad_data")


def sanitized_build():
    """Whether the program is built with sanitizers, which reserve far more
    address space and memory than the limits allow."""
    try:
        with open(os.path.join(harness.BUILD_DIR, "CMakeCache.txt")) as cache:
            return bool(re.search(r"^QUELVORA_SANITIZE:\w+=\S", cache.read(), re.M))
    except OSError:
        return False


SANITIZED = sanitized_build()


# The command that runs the real program through run_measured. Under Wine
# there is no address-space limit: Wine reserves some 1.7 GB of address
# space before the program starts and serves the program's allocations from
# it, and it enforces no memory limit of a job object either (both
# measured), so no limit stands for a machine short of memory there.
MEASURED = [sys.executable, "-S", os.path.abspath(__file__), "--measured",
            str(0 if SANITIZED or harness.WINDOWS else ADDRESS_LIMIT)]


# -- the game's report texts ------------------------------------------------

ERROR = b"Error: "
WARNING = b"Warning: "
MISSING_KEY = b"El archivo de idioma no posee el contenido necesario."
EMPTY_TEXT = b"Intento de escritura sin texto especificado."
# The keys that the start screen draws, in its drawing order: the only texts
# looked up in the pass after the language is chosen.
START_SCREEN_KEYS = [b"START_TITLE1", b"START_TITLE2", b"START_PLAYERS", b"START_JUGAR",
                     b"START_SALIR"]
INTERFACE_PATH = b"./data/lang/en_interface.txt"
PUZZLE_PATH = b"./data/lang/en_paneles.txt"

# The game's judgement of a picture before the image loader reads it.
NOT_A_PNG = b"Not a PNG picture"
CHUNK_PAST_END = b"PNG chunk runs past the end of the file"
IMAGE_DATA_TO_END = b"PNG image data runs to the end of the file"

# SDL's own texts (Debian's SDL 1.2, SDL_image and SDL_mixer).
OUT_OF_MEMORY = b"Out of memory"
SHORT_READ = b"Error reading from datastream"
NOT_A_BMP = b"File is not a Windows BMP file"
TOO_LARGE = b"Width or height is too large"
NOT_A_SOUND = b"Unrecognized sound file type"


def cannot_open(relative):
    return b"Couldn't open data/" + relative.encode()


def interface_keys(content):
    """The keys the interface-text loader records from a file, and whether
    it reports the file as too short; a CR before an LF is dropped first."""
    blocks, _, short = read_interface_blocks(content.replace(b"\r\n", b"\n"))
    return set(key for key, _ in blocks), short


def interface_reports(content):
    """The report lines of a language chosen with this interface file (or
    none: None; a folder in its place is a file that cannot be opened),
    when the puzzle file and the pictures are sound."""
    if content is None or content is make.FOLDER:
        lines = [ERROR + b"No se pudo abrir el archivo de idioma \"" + INTERFACE_PATH + b"\"."]
        keys = set()
    else:
        keys, short = interface_keys(harness.PLATFORM.as_read(content))
        lines = [ERROR + b"El archivo de idioma \"en_interface.txt\" no es correcto."] if short else []
    for key in START_SCREEN_KEYS:
        if key not in keys:
            lines += [ERROR + MISSING_KEY, ERROR + EMPTY_TEXT]
    return lines


ALPHABET = (b"0ABCDEFGHIJKLMN\xd1OPQRSTUVWXYZabcdefghijklmn\xf1opqrstuvwxyz"
            b"\xe1\xe9\xed\xf3\xfa\xc1\xc9\xcd\xd3\xda\xbf?\xa1!\xad, ")
ORDINALS = [b"primera", b"segunda", b"tercera", b"cuarta", b"quinta"]
# By the number of board lines: the width of each line's row.
ROW_WIDTHS = {1: [16], 2: [16, 16], 3: [16, 16, 16], 4: [16, 16, 16, 14], 5: [14, 16, 16, 16, 14]}


def puzzle_reports(content):
    """The report lines of the puzzle loader for a puzzle file (None: no
    file; a folder in its place cannot be opened either), as the loader's
    messages are laid down."""
    if content is None or content is make.FOLDER:
        return [ERROR + b"No se pudo abrir el archivo \"" + PUZZLE_PATH + b"\"."]
    pieces = harness.PLATFORM.as_read(content).split(b"\n")
    # Lines ended by an LF lose a CR before it; a last line without one counts.
    lines = [p[:-1] if p.endswith(b"\r") else p for p in pieces[:-1]]
    if pieces[-1]:
        lines.append(pieces[-1])
    reports, boards = [], []
    for line in lines:
        if not line:
            break
        if len(boards) == 65535:
            reports.append(ERROR + b"El archivo de paneles \"" + PUZZLE_PATH
                           + b"\" contiene m\xe1s de 65535 paneles.")
            break
        board, _, hint = line.partition(b";") if b";" in line else (line, b"", line)
        boards.append(board)
        if len(hint) > 76:
            reports.append(WARNING + b"La pista \"" + hint + b"\" es mayor de 76 caracteres.")
    if not boards:
        return reports + [ERROR + b"El archivo de paneles \"" + PUZZLE_PATH
                          + b"\" no contiene ning\xfan panel."]
    for board in boards:
        quoted = b"\"" + board + b"\""
        board_lines = board.split(b"/")
        if len(board_lines) > 5:
            reports.append(ERROR + b"El panel " + quoted + b" supera el n\xfamero m\xe1ximo de l\xedneas.")
            continue
        fits = True
        for n, (line, width) in enumerate(zip(board_lines, ROW_WIDTHS[len(board_lines)])):
            if len(line) <= width:
                continue
            fits = False
            if n == 4:
                reports.append(ERROR + b"La quinta l\xednea del panel " + quoted
                               + b" es mayor de 14 caracteres. Considera reconstruir el panel completo.")
            else:
                reports.append(ERROR + b"La " + ORDINALS[n] + b" l\xednea del panel " + quoted
                               + b" es mayor de %d caracteres. Considera dividirla con \"/\"." % width)
        if not fits:
            reports.append(ERROR + b"El panel " + quoted + b" no encaja en las casillas del panel.")
            continue
        for byte in b"".join(board_lines):
            if byte not in ALPHABET:
                reports.append(ERROR + b"El panel " + quoted + b" contiene un car\xe1cter irreconocible: "
                               + bytes([byte]))
    return reports


# -- preparing a data folder ------------------------------------------------

def real(relative):
    with open(os.path.join(REAL_DATA, relative), "rb") as source:
        return source.read()


def put(relative, content):
    """prepare(): the file replaced by content, removed for None, or
    replaced by an empty folder for make.FOLDER."""
    def change(data):
        path = os.path.join(data, relative)
        os.remove(path)
        if content is make.FOLDER:
            os.mkdir(path)
        elif content is not None:
            with open(path, "wb") as out:
                out.write(content)
    return change


class Case:
    """One data file broken one way.

    stage "start": found at start-up; "language": found once English is
    chosen. lines: the exact report lines; the program is to end by itself
    when one is an error, else to run on and end on the close request.
    shows: the screen it is to show then. memory_kb: its own limit.
    windows: (lines, why) where the Windows program's lines differ, and
    why in one line."""

    def __init__(self, name, relative, content, stage, lines, memory_kb=MEMORY_LIMIT_KB,
                 needs_limit=False, windows=None):
        self.name = name
        self.prepare = put(relative, content)
        self.stage = stage
        self.lines = windows[0] if windows and harness.WINDOWS else lines
        self.memory_kb = memory_kb
        # Meaningful only under the address-space limit.
        self.needs_limit = needs_limit

    @property
    def ends_alone(self):
        return any(line.startswith(ERROR) for line in self.lines)

    @property
    def shows(self):
        return "language" if self.stage == "start" else "start"


GARBAGE = make.garbage(6000, seed=1252)
NOT_PNG = make.png_signature_then(make.garbage(3000, seed=7))
# 30000 x 30000: wider than SDL makes a surface (16383 columns at most).
TOO_WIDE = make.png_bomb(30000, 30000)
# 12000 x 12000: loads in 144 MB, but its 576 MB display copy cannot be made.
NO_ROOM_TO_CONVERT = make.png_bomb(12000, 12000)

PICTURES = [
    ("background", "img/inicio/background.png", "start"),
    ("play background", "img/jugar/fondo.png", "start"),
    ("highlight", "img/idioma/boton.png", "start"),
    ("letter key", "img/jugar/disponible/a.png", "start"),
    ("cell sheet", "font/casillaspanel.png", "start"),
    ("wheel picture", "img/jugar/ruleta/en/00n.png", "language"),
] + [("glyph strip " + name, "font/" + name, "start")
     for name in ("berlinsans24.png", "calibri24.png", "erasdemi28.png", "franklin22.png",
                  "showcardg48.png", "trebuchet24.png")]


def picture_cases():
    cases = []
    for kind, relative, stage in PICTURES:
        for how, content, text in [
                ("missing", None, cannot_open(relative)),
                ("empty", b"", NOT_A_PNG),
                ("cut in half", make.half(real(relative)), CHUNK_PAST_END),
                ("garbage", GARBAGE, NOT_A_PNG),
                ("PNG that is not a PNG", NOT_PNG, CHUNK_PAST_END),
                ("30000 x 30000", TOO_WIDE, OUT_OF_MEMORY)]:
            cases.append(Case(kind + ": " + how, relative, content, stage, [ERROR + text]))
    for kind, relative, stage in PICTURES[:2] + PICTURES[5:7]:
        cases.append(Case(kind + ": no room for its display copy", relative, NO_ROOM_TO_CONVERT, stage,
                          [ERROR + OUT_OF_MEMORY], memory_kb=PICTURE_MEMORY_KB, needs_limit=True))
    # A cut before the image data would have libpng read stale bytes for
    # ever; other kinds reach readers that hang or crash on a file cut short.
    highlight, strip = "img/idioma/boton.png", "font/calibri24.png"
    for kind, relative in [("highlight", highlight), ("glyph strip calibri24.png", strip)]:
        cases.append(Case(kind + ": an editor's PNG cut inside its bKGD chunk", relative,
                          make.cut_inside(make.as_edited(real(relative)), b"bKGD"), "start",
                          [ERROR + CHUNK_PAST_END]))
    # Image data still owed after an empty last chunk, and no chunk after
    # it: libpng would read that chunk again for ever.
    for kind, relative in [("highlight", highlight), ("glyph strip calibri24.png", strip)]:
        for how, content in [("a 1x1 PNG of two empty image data chunks",
                              make.png_ending_in_empty_image_data(1, 1, 0)),
                             ("a 4x4 PNG whose image data ends in an empty chunk",
                              make.png_ending_in_empty_image_data(4, 4, 12))]:
            cases.append(Case(kind + ": " + how, relative, content, "start", [ERROR + IMAGE_DATA_TO_END],
                              memory_kb=CLAIM_MEMORY_KB))
    cases += [
        Case("highlight: a GIF cut inside its comment", highlight, make.gif_cut_in_its_comment(real(highlight)),
             "start", [ERROR + NOT_A_PNG]),
        Case("highlight: an XPM cut short", highlight, make.half(make.xpm()), "start", [ERROR + NOT_A_PNG]),
        Case("highlight: an editor's PNG loads", highlight, make.as_edited(real(highlight)), "start", []),
        Case("glyph strip calibri24.png: an editor's PNG loads", strip, make.as_edited(real(strip)), "start", []),
    ]
    return cases


CALIBRI_MARKER = (70, 40, 70, 255)


def font_cases():
    strip = "font/calibri24.png"
    return [
        # Only the first 127 runs are kept: nothing to report.
        Case("glyph strip: 5000 runs", strip, make.strip_with_runs(5000, CALIBRI_MARKER), "start", []),
        # 30004 columns: wider than SDL makes a surface.
        Case("glyph strip: 10000 runs", strip, make.strip_with_runs(10000, CALIBRI_MARKER), "start",
             [ERROR + OUT_OF_MEMORY]),
        # 16 million pixels to scan, not one of the marker colour.
        Case("glyph strip: 4000 x 4000 without a marker", strip, make.png_bomb(4000, 4000), "start",
             [ERROR + b"No se han podido leer las letras de la fuente \"data/" + strip.encode()
              + b"\". Compruebe el par\xe1metro color RGBA."], memory_kb=PICTURE_MEMORY_KB),
    ]


def icon_and_sound_cases():
    icon, sound = "img/wicon.bmp", "sound/letraok.wav"
    return ([Case(kind + ": " + how, relative, content, "start", [WARNING + text], **options)
             for kind, relative, how, content, text, options in [
                 ("window icon", icon, "missing", None, cannot_open(icon), {}),
                 ("window icon", icon, "empty", b"", SHORT_READ, {}),
                 ("window icon", icon, "cut in half", make.half(real(icon)), SHORT_READ, {}),
                 ("window icon", icon, "garbage", GARBAGE, NOT_A_BMP, {}),
                 ("window icon", icon, "30000 x 30000", make.bmp_claiming(30000, 30000), TOO_LARGE, {}),
                 ("window icon", icon, "16000 x 16000", make.bmp_claiming(16000, 16000), OUT_OF_MEMORY,
                  {"needs_limit": True}),
                 ("sound", sound, "missing", None, cannot_open(sound), {}),
                 ("sound", sound, "WAV of zero bytes", b"", NOT_A_SOUND, {}),
                 ("sound", sound, "cut in half", make.half(real(sound)), SHORT_READ, {}),
                 ("sound", sound, "garbage", GARBAGE, NOT_A_SOUND, {}),
                 ("sound", sound, "4 GB of samples claimed", make.wav(claimed=0xFFFFFF00), OUT_OF_MEMORY,
                  {"needs_limit": True}),
                 # Formats that SDL's converter to the device's format would
                 # crash on: too many steps for its table.
                 ("sound", sound, "a WAV without a channel", make.wav(channels=0),
                  b"Unsupported WAV format (channels: 0, bits: 16, rate: 22050 Hz)", {}),
                 ("sound", sound, "a WAV at 10 Hz", make.wav(rate=10),
                  b"Unsupported WAV format (channels: 2, bits: 16, rate: 10 Hz)", {}),
                 ("sound", sound, "a WAV of 64 channels of 8 bits at 352800 Hz",
                  make.wav(channels=64, rate=352800, bits=8),
                  b"Unsupported WAV format (channels: 64, bits: 8, rate: 352800 Hz)", {}),
                 # The mixer reads other kinds by their first bytes, whatever
                 # the file's name, and converts them the same way.
                 ("sound", sound, "an AIFF of 64 channels of 8 bits at 352800 Hz",
                  make.sound_file("aiff", 64, 8, 352800, 64),
                  b"Unsupported AIFF format (channels: 64, bits: 8, rate: 352800 Hz)", {}),
                 ("sound", sound, "an 8SVX at 1 Hz", make.sound_file("8svx", 1, 4096),
                  b"Unsupported 8SVX format (channels: 1, bits: 8, rate: 1 Hz)", {}),
                 ("sound", sound, "a VOC of 64 channels of 8 bits at 352800 Hz",
                  make.sound_file("voc", 64, 8, 352800, 4096),
                  b"Unsupported VOC format (channels: 64, bits: 8, rate: 352800 Hz)", {}),
                 ("sound", sound, "an Ogg Vorbis of 128 channels at 1000 Hz", make.sound_file("ogg", 128, 1000, 2000),
                  b"Unsupported Ogg Vorbis format (channels: 128, bits: 16, rate: 1000 Hz)", {}),
                 ("sound", sound, "a FLAC of 2 channels of 16 bits at 1 Hz", make.sound_file("flac", 2, 16, 1, 2000),
                  b"Unsupported FLAC format (channels: 2, bits: 16, rate: 1 Hz)", {}),
                 # Faults of the loaders themselves: a division by no block
                 # align, a second channel taken from frames of one.
                 ("sound", sound, "an MS ADPCM WAV with a block align of 0",
                  make.with_block_align(make.sound_file("ms-adpcm", 2, 22050, 2205), 0),
                  b"Unsupported WAV format (MS ADPCM with a block align of 0)", {}),
                 ("sound", sound, "a FLAC whose header says stereo over mono frames",
                  make.sound_file("flac-claiming-stereo", 16, 22050, 2205),
                  b"Unsupported FLAC format (a frame of one channel in a stereo stream)", {}),
                 # Headers that claim more than the file holds: the mixer
                 # would take gigabytes for them.
                 ("sound", sound, "a VOC block claiming 16 MB of 16-bit stereo at 200 Hz",
                  make.claiming(make.sound_file("voc", 2, 16, 200, 4), 0xFFFFFF),
                  b"VOC block runs past the end of the file", {"memory_kb": CLAIM_MEMORY_KB}),
                 ("sound", sound, "a FLAC of one frame whose header gives 268434456 samples",
                  make.claiming(make.sound_file("flac", 2, 16, 44100, 4096), 268434456),
                  b"FLAC data shorter than its header gives", {"memory_kb": CLAIM_MEMORY_KB}),
                 # An Ogg Vorbis stream's length is its last page's: a mono
                 # one at 11025 Hz claiming 200 million frames cost the mixer
                 # 1.6 GB, and one at the device's own format a chunk of
                 # 1.6 GB, silent but for its first 4410 frames.
                 ("sound", sound, "an Ogg Vorbis, mono, 11025 Hz, whose last page claims 200 million frames",
                  make.claiming(make.sound_file("ogg", 1, 11025, 4410, 256), 200000000),
                  b"Ogg Vorbis data shorter than its last page gives", {"memory_kb": CLAIM_MEMORY_KB}),
                 ("sound", sound, "an Ogg Vorbis, stereo, 22050 Hz, whose last page claims 400 million frames",
                  make.claiming(make.sound_file("ogg", 2, 22050, 4410, 256), 400000000),
                  b"Ogg Vorbis data shorter than its last page gives", {"memory_kb": CLAIM_MEMORY_KB})]]
            # Far from the device's rate, and still within the converter's
            # reach; and an ordinary sound of every other kind.
            + [Case("sound: " + how + " loads", sound, content, "start", [])
               for how, content in [
                   ("a WAV at 1000 Hz", make.wav(rate=1000)),
                   ("an AIFF, stereo, 16 bits, 44100 Hz", make.sound_file("aiff", 2, 16, 44100, 4410)),
                   ("an 8SVX at 8000 Hz", make.sound_file("8svx", 8000, 800)),
                   ("a VOC, mono, 8 bits, 11025 Hz", make.sound_file("voc", 1, 8, 11025, 1102)),
                   ("an Ogg Vorbis, stereo, 44100 Hz", make.sound_file("ogg", 2, 44100, 4410)),
                   ("a FLAC, stereo, 16 bits, 44100 Hz", make.sound_file("flac", 2, 16, 44100, 4410)),
                   ("an MS ADPCM WAV, stereo, 22050 Hz", make.sound_file("ms-adpcm", 2, 22050, 2205)),
                   ("an IMA ADPCM WAV, mono, 22050 Hz", make.sound_file("ima-adpcm", 1, 22050, 2205))]])


def text_file_cases():
    interface, puzzles = "lang/en_interface.txt", "lang/en_paneles.txt"
    first_puzzle = real(puzzles).split(b"\n")[0]
    interface_variants = [
        ("missing", None),
        ("a folder", make.FOLDER),
        ("empty", b""),
        ("cut in half", make.half(real(interface))),
        ("garbage", GARBAGE),
        # 40 MB, of which the loader needs the first 37 blocks.
        ("10000 blocks", make.interface_blocks(real(interface), 10000, 4000)),
        ("10000 blocks, the real ones last", make.interface_blocks(real(interface), 10000, 4000,
                                                                   real_first=False)),
    ]
    puzzle_variants = [
        ("missing", None, MEMORY_LIMIT_KB),
        ("a folder", make.FOLDER, MEMORY_LIMIT_KB),
        ("empty", b"", MEMORY_LIMIT_KB),
        ("cut in half", make.half(real(puzzles)), MEMORY_LIMIT_KB),
        # On Windows its first Ctrl-Z byte (of 22) ends it: other lines.
        ("garbage", GARBAGE, MEMORY_LIMIT_KB),
        # The line, its board text and its hint, and each in a report.
        ("a board text of 5 MB", b"A" * (5 << 20) + b"\n", TEXT_MEMORY_KB),
        ("a hint of 5 MB", b"ROOM;" + b"x" * (5 << 20) + b"\n", TEXT_MEMORY_KB),
        ("70000 lines", make.puzzle_lines(first_puzzle, 70000), MEMORY_LIMIT_KB),
    ]
    return ([Case("interface file: " + how, interface, content, "language", interface_reports(content))
             for how, content in interface_variants]
            + [Case("puzzle file: " + how, puzzles, content, "language", puzzle_reports(content),
                    memory_kb=memory_kb)
               for how, content, memory_kb in puzzle_variants])


def text_mode_cases():
    """The line ends and bytes that the C runtimes read apart: Linux's reads
    a text file byte for byte, mingw's in text mode ends it at a Ctrl-Z byte
    and reads CR LF as LF (harness.WindowsProgram.as_read). The garbage and
    the cut files above meet the same, their lines made by the same rules."""
    puzzles = "lang/en_paneles.txt"
    unknown = ERROR + b"El panel \"%s\" contiene un car\xe1cter irreconocible: %s"
    return [Case("puzzle file: " + how, puzzles, content, "language", lines, windows=windows)
            for how, content, lines, windows in [
                # The loader drops the CR before each LF itself.
                ("CR LF line ends", b"SUNNY DAY;Phrase\r\nROOM 1;Place\r\n",
                 [unknown % (b"ROOM 1", b"1")], None),
                ("a lone CR in a board", b"SUNNY\rDAY;Phrase\n", [unknown % (b"SUNNY\rDAY", b"\r")], None),
                ("a CR before CR LF", b"SUNNY DAY\r\r\n", [unknown % (b"SUNNY DAY\r", b"\r")],
                 ([], "text mode reads CR LF as LF, and the loader drops the CR left before it")),
                ("a Ctrl-Z byte before a board", b"SUNNY DAY;Phrase\n\x1aROOM;Place\n",
                 [unknown % (b"\x1aROOM", b"\x1a")],
                 ([], "text mode ends the file at a Ctrl-Z byte")),
            ]]


# -- running a case ---------------------------------------------------------

def short(data, limit=300):
    return repr(data if len(data) <= limit else data[:limit] + b"...")


def compare_lines(out, lines):
    """Empty when out is exactly the lines, else where they part."""
    expected = b"".join(line + b"\n" for line in lines)
    if out == expected:
        return ""
    got = out.split(b"\n")
    for n, line in enumerate(lines):
        if n >= len(got) or got[n] != line:
            return "line %d: expected %s, got %s" % (
                n + 1, short(line), short(got[n]) if n < len(got) else "nothing")
    return "expected %d lines, got more: %s" % (len(lines), short(b"\n".join(got[len(lines):])))


def read_number(path):
    """The number a file holds, or None while it is not there."""
    try:
        with open(path) as text:
            return float(text.read())
    except (OSError, ValueError):
        return None


def program_cpu_seconds(game):
    """Processor time the program has used so far: its wrapper's total once
    it has ended, else read from its running process. None before the
    wrapper has named the process."""
    for _ in range(100):
        ended = read_number(os.path.join(game.root, "cpu-seconds"))
        if ended is not None:
            return ended
        pid = read_number(os.path.join(game.root, "program-pid"))
        if pid is None:
            return None
        try:
            return harness.cpu_seconds(int(pid))
        except OSError:
            # Ended between the two reads: its wrapper writes the total next.
            time.sleep(0.01)
    return None


def wait_end(game, seconds, cpu_limit=None):
    """The program's exit code once it has ended; None while it still runs
    after seconds (stretched for slower builds), or as soon as it has used
    more than cpu_limit seconds of processor time, so that a hang at full
    processor fails at once."""
    deadline = time.monotonic() + seconds * harness.SLOWDOWN
    while True:
        code = game.game.poll()
        if code is not None:
            return code
        cpu = program_cpu_seconds(game) if cpu_limit is not None else None
        if time.monotonic() >= deadline or (cpu is not None and cpu > cpu_limit):
            return None
        time.sleep(0.02)


def figure(value, form):
    """A measured value for a table, or "-" where there is none."""
    return form % value if value is not None else "-"


class CaseRun:
    """One case played in a session of its own: its checks, (name, passed,
    detail) each, and what was measured: seconds by the clock and of
    processor time to the end or the screen it is to show, peak memory in
    kB, and the screenshot it took last."""

    def __init__(self, case):
        self.case = case
        self.checks = []
        self.wall, self.cpu, self.used, self.shot = None, None, None, None
        self.began = None

    def check(self, what, condition, detail=""):
        self.checks.append((self.case.name + ": " + what, bool(condition), detail))

    def reached(self, game, what, held, missed):
        """Checks that the program got somewhere (a first frame, an end, a
        screen) within the wait and, but in a sanitized build, within
        CPU_LIMIT of processor time; missed says what it showed instead."""
        self.wall, self.cpu = time.time() - self.began, program_cpu_seconds(game)
        processor = ("%.2f s of processor time" % self.cpu if self.cpu is not None
                     else "processor time unknown")
        in_time = held and (SANITIZED or (self.cpu is not None and self.cpu <= CPU_LIMIT))
        self.check(what + " in time", in_time,
                   "%s after %.1f s, %s" % (missed, self.wall, processor) if not held else "after " + processor)

    def play(self, game):
        case = self.case
        self.began = time.time()
        window = None
        if case.stage == "language" or not case.ends_alone:
            window = game.find_window("Quelvora", timeout=WAIT_LIMIT)
            self.reached(game, "reaches its first frame", window is not None,
                         "no window, exit code %r, output %s" % (game.game.poll(), short(game.output())))
        if window is not None and case.stage == "language":
            game.key("1")
        if case.ends_alone:
            code = wait_end(game, WAIT_LIMIT, cpu_limit=None if SANITIZED else CPU_LIMIT)
            self.reached(game, "ends by itself", code is not None, "still running")
        elif window is not None:
            # Warnings only: the game runs on and shows its screen.
            self.shot, held = game.shoot_until(shot_file(SHOTS, case.name),
                                               lambda p: screen_shown(p) == case.shows, timeout=WAIT_LIMIT)
            self.reached(game, "shows the %s screen" % case.shows, held,
                         "shows %r, see %s" % (screen_shown(self.shot), self.shot))
            game.send_close_request(window)
            code = wait_end(game, WAIT_LIMIT)
            self.check("ends on the close request", code is not None, "still running")
        else:
            # Ended (or hung) before its first frame: judged all the same.
            code = game.game.poll()
        if code is None:
            return
        self.check("never crashes", code >= 0, "killed by signal %d" % -code)
        expected_code = 1 if case.ends_alone else 0
        self.check("exit code %d" % expected_code, code == expected_code, "exit code %r" % code)
        self.check("report lines", not compare_lines(game.output(), case.lines),
                   compare_lines(game.output(), case.lines))
        errors = game.error_output()
        self.check("writes under %d bytes on standard error" % ERROR_OUTPUT_LIMIT,
                   len(errors) < ERROR_OUTPUT_LIMIT, "%d bytes: %s" % (len(errors), short(errors)))
        self.check("writes no sanitizer report", not game.sanitizer_reports(),
                   "see stderr.txt where the case is kept")
        if not SANITIZED:
            self.used = int(read_number(os.path.join(game.root, "peak-rss-kb")))
            self.check("peak memory under %d MB" % (case.memory_kb >> 10), self.used <= case.memory_kb,
                       "%d MB" % (self.used >> 10))

    def notes(self):
        return ["seconds: " + figure(self.wall, "%.2f"), "processor seconds: " + figure(self.cpu, "%.2f"),
                "peak memory: " + figure(self.used, "%d kB")]

    @property
    def failed(self):
        return not all(passed for _, passed, _ in self.checks)


def run_case(case, keeper):
    """A case's CaseRun, and the folder that keeps what it saw if it failed
    (else None)."""
    run, kept = CaseRun(case), None
    try:
        with Session(prepare=case.prepare, wrapper=MEASURED) as game:
            try:
                run.play(game)
            except Exception:
                run.check("runs", False, traceback.format_exc())
            if run.failed:
                kept = keeper.keep(case.name, game, run.checks, notes=run.notes(), shot=run.shot)
    except SystemExit:
        # The session ended on a sanitizer's report of the program, which it
        # has printed; the case has failed on it above, or fails here.
        if not any(name.endswith(": writes no sanitizer report") for name, _, _ in run.checks):
            run.check("writes no sanitizer report", False, "see the report above")
    return run, kept


def all_cases():
    cases = picture_cases() + font_cases() + icon_and_sound_cases() + text_file_cases() + text_mode_cases()
    if not (SANITIZED or harness.WINDOWS):
        return cases
    for case in cases:
        if case.needs_limit:
            print("skipped %s: %s (it needs the address-space limit)"
                  % ("under Wine" if harness.WINDOWS else "in the sanitized build", case.name))
    return [case for case in cases if not case.needs_limit]


def main():
    results = Results()
    started = time.time()
    cases = all_cases()
    keeper = harness.FailureKeeper("bad_data")
    with concurrent.futures.ThreadPoolExecutor(max_workers=WORKERS) as pool:
        futures = [pool.submit(run_case, case, keeper) for case in cases]
        measured = []
        for case, future in zip(cases, futures):
            try:
                run, kept = future.result()
            except BaseException as failure:
                run, kept = CaseRun(case), None
                run.check("runs", False, repr(failure))
            for name, passed, detail in run.checks:
                results.check(name, passed, detail)
            if kept:
                print("     kept in " + kept)
            measured.append(run)
    print("%-58s %8s %12s %8s" % ("case", "clock s", "processor s", "peak MB"))
    for run in measured:
        print("%-58s %8s %12s %8s" % (run.case.name, figure(run.wall, "%.2f"), figure(run.cpu, "%.2f"),
                                      figure(run.used and run.used >> 10, "%d")))
    print("%d cases in %.0f s with %d sessions at a time" % (len(cases), time.time() - started, WORKERS))
    results.finish()


if __name__ == "__main__":
    main()
