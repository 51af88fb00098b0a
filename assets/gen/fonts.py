"""The six glyph strips under data/font/, drawn with cairo from Debian fonts.

A strip is one row of glyphs: the blank, then "!" to "~", then the Spanish
signs and letters, in the order of cp1252.GLYPH_ORDER. Row 0 holds the
font's marker colour above every column of a glyph's run; the game finds
each glyph by those runs and draws the run widened by one column on each
side. A glyph drawn is thus exactly as wide as its advance, and nothing
of it outside those columns ever shows.

Each glyph is cream with a dark outline. The advance is the face's own
advance, rounded, so that text keeps the face's spacing; it is widened
only where the letter with at least one column of outline on each side
would not fit. Where neighbours stand close, the outer column of outline
is cut at the cell's edge: next to the neighbour's own outline that gap
is dark all the same. Vertically the whole outline always fits.
"""
import collections
import json
import math
import os
import shutil
import subprocess

import cairo

from gen import png
from gen.cp1252 import GLYPH_ORDER, DataError

CREAM = (250 / 255, 246 / 255, 232 / 255)
OUTLINE = (22 / 255, 24 / 255, 48 / 255)
OUTLINE_WIDTH = 2          # pixels of outline outside the glyph's shape
SIDE_OUTLINE = 1           # outline columns a glyph keeps at least on each side
RUN_GAP = 3                # unmarked columns between two runs
BLANK_EXTRA = 1            # word gaps look narrow beside outlined letters

FontStyle = collections.namedtuple(
    "FontStyle", "file family weight face package size height marker")

# By the game's font index. family and weight are what cairo asks
# fontconfig for; face is the file stem that the answer must be, so that a
# missing package is refused instead of drawn in some fallback face.
FONTS = (
    FontStyle("berlinsans24.png", "URW Gothic", cairo.FONT_WEIGHT_BOLD, "URWGothic-Demi",
              "fonts-urw-base35", 20.0, 29, (214, 31, 74, 255)),
    FontStyle("calibri24.png", "Lato", cairo.FONT_WEIGHT_BOLD, "Lato-Bold",
              "fonts-lato", 21.5, 29, (70, 40, 70, 255)),
    FontStyle("erasdemi28.png", "Cantarell", cairo.FONT_WEIGHT_BOLD, "Cantarell-Bold",
              "fonts-cantarell", 24.0, 34, (0, 0, 0, 255)),
    FontStyle("franklin22.png", "Roboto Condensed Medium", cairo.FONT_WEIGHT_NORMAL,
              "RobotoCondensed-Medium", "fonts-roboto-unhinted", 19.0, 27, (0, 0, 0, 255)),
    FontStyle("showcardg48.png", "Lato Black", cairo.FONT_WEIGHT_NORMAL, "Lato-Black",
              "fonts-lato", 46.0, 56, (0, 0, 0, 255)),
    FontStyle("trebuchet24.png", "Open Sans Semibold", cairo.FONT_WEIGHT_NORMAL,
              "OpenSans-Semibold", "fonts-open-sans", 19.5, 29, (0, 0, 0, 255)),
)

# Where a glyph sits in its strip and how far it moves the pen.
Glyph = collections.namedtuple("Glyph", "char advance cell origin")


class FontLayout:
    """The columns of one strip: the blank's width and every glyph's cell."""

    def __init__(self, style, blank, glyphs, baseline, width):
        self.style = style
        self.blank = blank
        self.glyphs = glyphs
        self.baseline = baseline
        self.width = width
        self.advance = {" ": blank}
        self.advance.update((g.char, g.advance) for g in glyphs)

    def text_width(self, text, spacing):
        """Width of a text as the game measures it: a character without a
        glyph adds nothing, not even the spacing."""
        return sum(self.advance[c] + spacing for c in text if c in self.advance)


def _font_options():
    # Grey antialiasing and no hinting of metrics: the same shapes and
    # advances on every machine with the same fonts, and no colour fringes.
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_SLIGHT)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    return options


def _check_face(style):
    """Refuses to draw when fontconfig would answer with another face."""
    matcher = shutil.which("fc-match")
    if matcher is None:
        raise DataError("fc-match (Debian package fontconfig) is needed to check the fonts")
    weight = 200 if style.weight == cairo.FONT_WEIGHT_BOLD else 100
    found = subprocess.run(
        [matcher, "-f", "%{file}", "%s:weight=%d:slant=0" % (style.family, weight)],
        check=True, capture_output=True, text=True).stdout
    stem = os.path.splitext(os.path.basename(found))[0]
    if stem != style.face:
        raise DataError("%s needs the face %s from the Debian package %s; fontconfig gives %s"
                        % (style.file, style.face, style.package, found or "nothing"))


def _context(style, surface):
    context = cairo.Context(surface)
    context.select_font_face(style.family, cairo.FONT_SLANT_NORMAL, style.weight)
    context.set_font_size(style.size)
    context.set_font_options(_font_options())
    return context


def _outlined_path(context, char, x, y):
    context.new_path()
    context.move_to(x, y)
    context.text_path(char)
    context.set_line_width(2 * OUTLINE_WIDTH)
    context.set_line_join(cairo.LINE_JOIN_ROUND)
    context.set_line_cap(cairo.LINE_CAP_ROUND)


def _measure(style):
    """Advance, shape box and outlined box (x1, y1, x2, y2) of every glyph at the origin."""
    context = _context(style, cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1))
    for char in GLYPH_ORDER:
        glyph = context.get_scaled_font().text_to_glyphs(0, 0, char, False)[0]
        if glyph.index == 0:
            raise DataError("%s: the face %s has no glyph for %r" % (style.file, style.face, char))
    boxes = {}
    for char in GLYPH_ORDER:
        _outlined_path(context, char, 0, 0)
        boxes[char] = (context.text_extents(char).x_advance,
                       context.fill_extents(), context.stroke_extents())
    return context.text_extents(" ").x_advance, boxes


_layouts = {}


def layout(index):
    """The strip layout of font index (computed once per run)."""
    if index in _layouts:
        return _layouts[index]
    style = FONTS[index]
    _check_face(style)
    space, boxes = _measure(style)
    top = min(box[1] for _, _, box in boxes.values())
    bottom = max(box[3] for _, _, box in boxes.values())
    if bottom - top > style.height:
        raise DataError("%s: glyphs of %.1f px at size %s do not fit its height %d"
                        % (style.file, bottom - top, style.size, style.height))
    # One baseline for the whole font, with the tallest and deepest ink centred.
    baseline = math.floor((style.height - (bottom - top)) / 2 - top)
    blank = round(space) + BLANK_EXTRA
    glyphs = []
    run_start = blank + 2
    for char in GLYPH_ORDER:
        advance_x, (x1, _, x2, _), _ = boxes[char]
        x1, x2 = x1 - SIDE_OUTLINE, x2 + SIDE_OUTLINE
        advance = max(round(advance_x), math.ceil(x2 - x1), 3)
        # The face's own placement, moved only as far as the cell demands.
        origin = min(max((advance - advance_x) / 2, -x1), advance - x2)
        cell = run_start - 1
        glyphs.append(Glyph(char, advance, cell, origin))
        run_start += advance - 2 + RUN_GAP
    width = glyphs[-1].cell + glyphs[-1].advance + 1
    result = FontLayout(style, blank, glyphs, baseline, width)
    _layouts[index] = result
    return result


def render(index):
    """The strip of font index as straight RGBA pixels, row 0 holding the marks."""
    font = layout(index)
    style = font.style
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, font.width, style.height + 1)
    context = _context(style, surface)
    for glyph in font.glyphs:
        context.save()
        context.rectangle(glyph.cell, 1, glyph.advance, style.height)
        context.clip()
        _outlined_path(context, glyph.char, glyph.cell + glyph.origin, 1 + font.baseline)
        context.set_source_rgb(*OUTLINE)
        context.stroke_preserve()
        context.set_source_rgb(*CREAM)
        context.fill()
        context.restore()
    surface.flush()
    pixels = png.unpremultiply(surface.get_data(), font.width, style.height + 1,
                               surface.get_stride())
    if (pixels == style.marker).all(axis=2).any():
        raise DataError("%s: a glyph pixel has the marker colour" % style.file)
    for glyph in font.glyphs:
        pixels[0, glyph.cell + 1:glyph.cell + glyph.advance - 1] = style.marker
    return pixels


def metrics():
    """What the checks need of every font: height, blank and glyph advances."""
    return [{"file": layout(i).style.file,
             "height": layout(i).style.height,
             "blank": layout(i).blank,
             "order": GLYPH_ORDER,
             "advances": [g.advance for g in layout(i).glyphs]}
            for i in range(len(FONTS))]


def write_all(out):
    folder = os.path.join(out, "font")
    os.makedirs(folder, exist_ok=True)
    for index, style in enumerate(FONTS):
        png.write_rgba(os.path.join(folder, style.file), render(index))
    # Beside data/, not in it: the game never reads it.
    extra = os.path.join(os.path.dirname(out), "data-metrics")
    os.makedirs(extra, exist_ok=True)
    with open(os.path.join(extra, "fonts.json"), "w", encoding="ascii") as sink:
        json.dump(metrics(), sink, indent=1, sort_keys=True)
        sink.write("\n")
