"""Drawing helpers shared by every picture: surfaces, shapes, gradients,
soft glows and words, on pycairo.

Everything here is deterministic: no clock, no randomness, integer blurs.
"""
import functools
import os
import subprocess

import cairo
import numpy

from . import picture_look as look


# -- Surfaces and files -------------------------------------------------------

def canvas(width, height, opaque=False):
    """A new picture and its drawing context, with fixed font options so that
    words come out the same whatever the desktop's font settings."""
    fmt = cairo.FORMAT_RGB24 if opaque else cairo.FORMAT_ARGB32
    surface = cairo.ImageSurface(fmt, width, height)
    ctx = cairo.Context(surface)
    options = cairo.FontOptions()
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(options)
    return surface, ctx


def save(surface, out, relpath):
    """Writes the picture as PNG (with alpha unless it was made opaque)."""
    path = os.path.join(out, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.flush()
    surface.write_to_png(path)


def pixels(surface):
    """The picture's pixels as a height x width x 4 array (B, G, R, A,
    premultiplied), sharing the surface's memory."""
    surface.flush()
    stride = surface.get_stride()
    data = numpy.ndarray((surface.get_height(), stride), numpy.uint8,
                         surface.get_data())
    return data[:, :surface.get_width() * 4].reshape(
        surface.get_height(), surface.get_width(), 4)


# -- Colours and paths ----------------------------------------------------------

def colour(ctx, rgb, alpha=1.0):
    ctx.set_source_rgba(rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, alpha)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def vertical(y0, y1, stops, alpha=1.0):
    """A top-to-bottom gradient through (offset, colour) stops."""
    gradient = cairo.LinearGradient(0, y0, 0, y1)
    for offset, rgb in stops:
        gradient.add_color_stop_rgba(offset, rgb[0] / 255, rgb[1] / 255,
                                     rgb[2] / 255, alpha)
    return gradient


def rings(cx, cy, radius, stops, alpha=1.0):
    """A gradient outward from (cx, cy) through (offset, colour) stops."""
    gradient = cairo.RadialGradient(cx, cy, 0, cx, cy, radius)
    for offset, rgb in stops:
        gradient.add_color_stop_rgba(offset, rgb[0] / 255, rgb[1] / 255,
                                     rgb[2] / 255, alpha)
    return gradient


def radial(cx, cy, radius, rgb, alpha):
    """A soft spot of light: rgb at alpha in the middle, nothing at radius."""
    gradient = cairo.RadialGradient(cx, cy, 0, cx, cy, radius)
    gradient.add_color_stop_rgba(0, rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, alpha)
    gradient.add_color_stop_rgba(1, rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, 0)
    return gradient


def rounded(ctx, x, y, w, h, r):
    """Adds a rounded rectangle to the path."""
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -numpy.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, numpy.pi / 2)
    ctx.arc(x + r, y + h - r, r, numpy.pi / 2, numpy.pi)
    ctx.arc(x + r, y + r, r, numpy.pi, 3 * numpy.pi / 2)
    ctx.close_path()


def glossy_plate(ctx, x, y, w, h, r, top, bottom, edge=None, edge_width=1.0,
                 shine=0.22):
    """A rounded plate with a top-to-bottom gradient, a soft shine on its
    upper half and an optional edge line just inside its outline."""
    rounded(ctx, x, y, w, h, r)
    ctx.set_source(vertical(y, y + h, ((0, top), (1, bottom))))
    ctx.fill()
    if shine:
        ctx.save()
        rounded(ctx, x, y, w, h, r)
        ctx.clip()
        shine_gradient = cairo.LinearGradient(0, y, 0, y + h * 0.55)
        shine_gradient.add_color_stop_rgba(0, 1, 1, 1, shine)
        shine_gradient.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(shine_gradient)
        ctx.rectangle(x, y, w, h * 0.55)
        ctx.fill()
        ctx.restore()
    if edge is not None:
        half = edge_width / 2
        rounded(ctx, x + half, y + half, w - edge_width, h - edge_width,
                max(r - half, 0))
        colour(ctx, edge)
        ctx.set_line_width(edge_width)
        ctx.stroke()


def gold_edge(ctx, x, y, w, h, r, width=2.0, bright=False):
    """A gold line just inside a rounded outline, lighter at the top."""
    half = width / 2
    rounded(ctx, x + half, y + half, w - width, h - width, max(r - half, 0))
    top = look.GOLD_LIGHT if bright else look.GOLD
    bottom = look.GOLD if bright else look.GOLD_DARK
    ctx.set_source(vertical(y, y + h, ((0, top), (1, bottom))))
    ctx.set_line_width(width)
    ctx.stroke()


# -- Pieces of the common look ---------------------------------------------------

def night_sky(ctx, width, height):
    """The ground of all four backgrounds: a deep blue-violet gradient with
    a soft light high up in the middle."""
    ctx.set_source(vertical(0, height, ((0, look.NIGHT_TOP), (1, look.NIGHT_BOTTOM))))
    ctx.paint()
    ctx.set_source(radial(width / 2, height * 0.25, width * 0.6, look.NIGHT_GLOW, 0.28))
    ctx.paint()


def recess(ctx, x, y, w, h, r, alpha=0.55):
    """A dark, slightly sunken plate that text and controls sit on."""
    rounded(ctx, x, y, w, h, r)
    colour(ctx, look.PANEL, alpha)
    ctx.fill()
    rounded(ctx, x + 0.5, y + 0.5, w - 1, h - 1, r)
    colour(ctx, look.PANEL_EDGE, 0.55)
    ctx.set_line_width(1)
    ctx.stroke()


def button(width, height, hot, radius=9):
    """A plain or highlighted button or bar of the given size, dark enough in
    the middle for cream words with a dark outline."""
    surface, ctx = canvas(width, height)
    if hot:
        glossy_plate(ctx, 0, 0, width, height, radius,
                     look.BUTTON_HOT_TOP, look.BUTTON_HOT_BOTTOM, shine=0.22)
        # Light rising from the lower edge.
        ctx.save()
        rounded(ctx, 0, 0, width, height, radius)
        ctx.clip()
        ctx.set_source(radial(width / 2, height * 1.1, width * 0.55,
                              (150, 200, 255), 0.35))
        ctx.paint()
        ctx.restore()
        gold_edge(ctx, 0, 0, width, height, radius, width=2.5, bright=True)
    else:
        glossy_plate(ctx, 0, 0, width, height, radius,
                     look.BUTTON_TOP, look.BUTTON_BOTTOM, shine=0.16)
        gold_edge(ctx, 0, 0, width, height, radius, width=1.5)
    return surface


# -- Soft light ------------------------------------------------------------------

def _box_blur(channel, radius, axis):
    """One pass of a box blur of an int64 array along axis, edges clamped."""
    pad = [(0, 0), (0, 0)]
    pad[axis] = (radius + 1, radius)
    padded = numpy.pad(channel, pad, mode="edge")
    summed = numpy.cumsum(padded, axis=axis)
    size = 2 * radius + 1
    if axis == 0:
        window = summed[size:] - summed[:-size]
    else:
        window = summed[:, size:] - summed[:, :-size]
    return (window + size // 2) // size


def blur(surface, radius):
    """Blurs an ARGB picture in place: three box passes each way, in integers,
    which comes close to a Gaussian of about that radius."""
    if radius < 1:
        return
    data = pixels(surface)
    box = max(1, round(radius / 1.7))
    for c in range(4):
        channel = data[:, :, c].astype(numpy.int64)
        for _ in range(3):
            channel = _box_blur(channel, box, 0)
            channel = _box_blur(channel, box, 1)
        data[:, :, c] = numpy.clip(channel, 0, 255).astype(numpy.uint8)
    # Premultiplied colour may never exceed its alpha.
    for c in range(3):
        data[:, :, c] = numpy.minimum(data[:, :, c], data[:, :, 3])
    surface.mark_dirty()


def soft(ctx, width, height, radius, draw, alpha=1.0):
    """Draws draw(layer_ctx) on a layer of the given size, blurs it and paints
    it onto ctx: glows and shadows."""
    layer, layer_ctx = canvas(width, height)
    draw(layer_ctx)
    blur(layer, radius)
    ctx.save()
    ctx.set_source_surface(layer, 0, 0)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


# -- Words ------------------------------------------------------------------------

@functools.lru_cache(maxsize=None)
def _checked_family(role):
    """The fontconfig family for a face role, after making sure that it
    resolves to the font file it is meant to be (no silent fallback, which
    would change the pictures from one machine to another)."""
    family, wanted = look.FACES[role]
    try:
        found = subprocess.run(
            ["fc-match", "-f", "%{file}", family + ":weight=medium:slant=0"],
            check=True, capture_output=True, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as failure:
        raise SystemExit("cannot ask fontconfig for %r: %s" % (family, failure))
    if os.path.basename(found) != wanted:
        raise SystemExit("font %r resolves to %r instead of %s; install its "
                         "package (see assets/README.md)" % (family, found, wanted))
    return family


def face(ctx, role, size):
    ctx.select_font_face(_checked_family(role), cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)


def cap_height(ctx):
    """Height of a capital letter in the current face, for centring words
    on their capitals so that accents and descenders do not shift them."""
    return ctx.text_extents("H").height


def fit_size(ctx, role, lines, size, max_width, max_height=None):
    """The largest size up to size at which every line fits max_width (and
    the lines together fit max_height)."""
    while size > 8:
        face(ctx, role, size)
        widest = max(ctx.text_extents(line).x_advance for line in lines)
        tall = len(lines) * size * 1.0
        if widest <= max_width and (max_height is None or tall <= max_height):
            break
        size -= 1
    return size


def words(ctx, text, cx, cy, role, size, fill, outline=None,
          outline_width=look.OUTLINE, max_width=None, max_height=None,
          line_gap=1.0):
    """Draws text centred on (cx, cy), its capitals centred vertically;
    "|" breaks a line. The size shrinks until every line fits max_width.
    An outline, if given, is stroked under the fill."""
    lines = text.split("|")
    if max_width is not None:
        size = fit_size(ctx, role, lines, size, max_width, max_height)
    face(ctx, role, size)
    caps = cap_height(ctx)
    step = size * line_gap
    first = cy - step * (len(lines) - 1) / 2
    ctx.new_path()
    for i, line in enumerate(lines):
        advance = ctx.text_extents(line).x_advance
        ctx.move_to(cx - advance / 2, first + i * step + caps / 2)
        ctx.text_path(line)
    path = ctx.copy_path()
    if outline is not None:
        colour(ctx, outline)
        ctx.set_line_width(outline_width * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        colour(ctx, fill)
    ctx.fill()
    return path


def star(ctx, cx, cy, outer, inner, points=5, turn=-numpy.pi / 2):
    """Adds a star to the path."""
    ctx.new_sub_path()
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = turn + i * numpy.pi / points
        ctx.line_to(cx + radius * numpy.cos(angle), cy + radius * numpy.sin(angle))
    ctx.close_path()


def sparkle(ctx, cx, cy, size, alpha=0.9):
    """A four-pointed glint."""
    star(ctx, cx, cy, size, size * 0.22, points=4)
    ctx.set_source_rgba(1, 1, 0.9, alpha)
    ctx.fill()
