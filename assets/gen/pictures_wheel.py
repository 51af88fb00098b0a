"""The wheel's pictures: a close view of the top of the wheel under its
pointer, with the sector it shows lit and its neighbours in the shade; the
message pictures lay a banner across a dimmed wheel.

The words of the per-language pictures come from assets/lang/wheel_words.txt.
"""
import configparser
import math
import os

from . import picture_look as look
from . import picture_tools as tools

WORDS_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                          os.pardir, "lang", "wheel_words.txt")

RIM_TOP = 22          # y of the wheel's rim above the pointer
RADIUS = 300          # outer radius of the sectors
INNER = 200           # inner radius of the band shown
VALUE_HALF_ANGLE = math.radians(14.5)   # half the width of a value sector
WORD_HALF_ANGLE = math.radians(21)      # ... of a bankrupt / lose-a-turn sector
IDLE_HALF_ANGLE = math.radians(8)       # sectors of the idle wheel


def read_words(path=WORDS_FILE):
    """{language code: {picture name: words}} from the UTF-8 source."""
    parser = configparser.ConfigParser(interpolation=None)
    with open(path, encoding="utf-8") as source:
        parser.read_file(source)
    words = {}
    for code in look.LANGUAGES:
        words[code] = {name: parser.get(code, name).strip()
                       for name in look.WHEEL_WORD_PICTURES}
    return words


def _centre():
    return look.WHEEL_SIZE[0] / 2, RIM_TOP + RADIUS


def _sector_path(ctx, start, end, inner=INNER, outer=RADIUS):
    """A ring sector between two angles measured from straight up."""
    cx, cy = _centre()
    ctx.new_path()
    ctx.arc(cx, cy, outer, start - math.pi / 2, end - math.pi / 2)
    ctx.arc_negative(cx, cy, inner, end - math.pi / 2, start - math.pi / 2)
    ctx.close_path()


def _fill_sector(ctx, start, end, key):
    top, bottom = look.SECTOR_COLOURS[key]
    cx, cy = _centre()
    _sector_path(ctx, start, end)
    ctx.set_source(tools.rings(cx, cy, RADIUS, (
        (INNER / RADIUS, bottom), (0.97, top),
        (1, tools.mix(top, (255, 255, 255), 0.4)))))
    ctx.fill_preserve()
    tools.colour(ctx, look.INK, 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()


def _plate(ctx):
    """The dark rounded plate every wheel picture sits on."""
    w, h = look.WHEEL_SIZE
    tools.rounded(ctx, 0, 0, w, h, 12)
    ctx.set_source(tools.vertical(0, h, ((0, (28, 24, 70)), (1, (10, 10, 30)))))
    ctx.fill()


def _wheel(ctx, half_angle, centre_key, shade):
    """The band of sectors: the centre one in centre_key's colour, the others
    in the colours of the ring, darkened by shade (0 to 1)."""
    w, h = look.WHEEL_SIZE
    ctx.save()
    tools.rounded(ctx, 0, 0, w, h, 12)
    ctx.clip()
    span = 2 * half_angle
    steps = int(math.ceil(math.radians(60) / span))
    for i in range(-steps, steps + 1):
        key = centre_key if i == 0 else look.WHEEL_RING[(i + 3 * len(look.WHEEL_RING)) % len(look.WHEEL_RING)]
        if i != 0 and key == centre_key:
            key = look.WHEEL_RING[(i + 1) % len(look.WHEEL_RING)]
        start = -half_angle + i * span
        _fill_sector(ctx, start, start + span, key)
        if i != 0 and shade:
            _sector_path(ctx, start, start + span)
            tools.colour(ctx, (4, 4, 16), shade)
            ctx.fill()
    cx, cy = _centre()
    # The rim with its pegs, and the hub's shadow below the band.
    ctx.new_path()
    ctx.arc(cx, cy, RADIUS + 3, 0, 2 * math.pi)
    ctx.set_source(tools.vertical(RIM_TOP - 6, RIM_TOP + 6,
                                  ((0, look.GOLD_LIGHT), (1, look.GOLD_DARK))))
    ctx.set_line_width(6)
    ctx.stroke()
    for i in range(-steps, steps + 2):
        angle = -half_angle + i * span - math.pi / 2
        px, py = cx + (RADIUS - 6) * math.cos(angle), cy + (RADIUS - 6) * math.sin(angle)
        ctx.arc(px, py, 3, 0, 2 * math.pi)
        ctx.set_source(tools.radial(px - 1, py - 1, 4, (255, 250, 220), 1))
        ctx.fill()
        ctx.arc(px, py, 3, 0, 2 * math.pi)
        tools.colour(ctx, look.GOLD_DARK)
        ctx.set_line_width(0.8)
        ctx.stroke()
    ctx.new_path()
    ctx.arc(cx, cy, INNER, 0, 2 * math.pi)
    ctx.set_source(tools.rings(cx, cy, INNER, ((0.8, (8, 8, 24)), (1, (34, 30, 80)))))
    ctx.fill()
    ctx.arc(cx, cy, INNER, 0, 2 * math.pi)
    tools.colour(ctx, look.GOLD_DARK)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()


def _pointer(ctx):
    """The gold pointer at the top, pointing down into the shown sector."""
    w = look.WHEEL_SIZE[0]
    cx = w / 2

    def shadow(layer):
        layer.move_to(cx - 13, 1)
        layer.line_to(cx + 13, 1)
        layer.line_to(cx, 34)
        layer.close_path()
        layer.set_source_rgba(0, 0, 0, 0.7)
        layer.fill()
    tools.soft(ctx, w, look.WHEEL_SIZE[1], 2, shadow)
    ctx.move_to(cx - 12, 0)
    ctx.line_to(cx + 12, 0)
    ctx.line_to(cx, 31)
    ctx.close_path()
    ctx.set_source(tools.vertical(0, 31, ((0, look.GOLD_LIGHT), (1, look.GOLD))))
    ctx.fill_preserve()
    tools.colour(ctx, look.GOLD_DARK)
    ctx.set_line_width(1.2)
    ctx.stroke()


def _frame(ctx):
    w, h = look.WHEEL_SIZE
    tools.gold_edge(ctx, 0, 0, w, h, 12, width=2.5, bright=True)


def _sector_words(ctx, text, key, half_angle, size):
    """Words centred in the lit sector, as wide as its middle allows."""
    cx, cy = _centre()
    middle = (RADIUS + INNER) / 2
    room = 2 * middle * math.sin(half_angle) - 14
    if key in look.LIGHT_SECTORS:
        fill, outline = look.INK, tools.mix(look.SECTOR_COLOURS[key][0], (255, 255, 255), 0.6)
    else:
        fill, outline = look.CREAM, look.INK
    tools.words(ctx, text, cx, cy - middle + 3, look.WORD_FACE, size, fill,
                outline=outline, outline_width=2.5, max_width=room,
                max_height=RADIUS - INNER - 16, line_gap=0.95)


def sector_picture(text, key, half_angle, size):
    surface, ctx = tools.canvas(*look.WHEEL_SIZE)
    _plate(ctx)
    _wheel(ctx, half_angle, key, 0.5)
    if key == "gold":
        cx, cy = _centre()
        ctx.save()
        _sector_path(ctx, -VALUE_HALF_ANGLE, VALUE_HALF_ANGLE)
        ctx.clip()
        ctx.set_source(tools.radial(cx, 70, 70, (255, 255, 255), 0.6))
        ctx.paint()
        ctx.restore()
        for dx, dy, s in ((-98, 44, 8), (96, 50, 7), (-84, 98, 6), (88, 100, 8),
                          (-54, 34, 5), (56, 36, 5)):
            tools.sparkle(ctx, cx + dx, dy, s, 1.0)
    _sector_words(ctx, text, key, half_angle, size)
    _pointer(ctx)
    _frame(ctx)
    return surface


def banner_picture(text, name):
    """A message across the wheel: the idle wheel in full colour, the others
    on a dimmed wheel."""
    w, h = look.WHEEL_SIZE
    surface, ctx = tools.canvas(w, h)
    _plate(ctx)
    idle = name == "00b"
    _wheel(ctx, IDLE_HALF_ANGLE if idle else VALUE_HALF_ANGLE, "a" if idle else "m",
           0.0 if idle else 0.55)
    if not idle:
        cx, cy = _centre()
        _sector_path(ctx, -VALUE_HALF_ANGLE, VALUE_HALF_ANGLE)
        tools.colour(ctx, (4, 4, 16), 0.55)
        ctx.fill()
    top, bottom = look.BANNER_COLOURS[name]
    bx, by, bw, bh = 12, 44, w - 24, 62

    def shadow(layer):
        tools.rounded(layer, bx, by + 3, bw, bh, 10)
        layer.set_source_rgba(0, 0, 0, 0.8)
        layer.fill()
    tools.soft(ctx, w, h, 4, shadow)
    tools.glossy_plate(ctx, bx, by, bw, bh, 10, top, bottom, shine=0.25)
    tools.gold_edge(ctx, bx, by, bw, bh, 10, width=2, bright=True)
    if name == "00v":
        for x, y, s in ((bx + 10, by + 8, 6), (bx + bw - 11, by + bh - 9, 6),
                        (bx + bw - 20, by + 9, 4), (bx + 20, by + bh - 10, 4)):
            tools.sparkle(ctx, x, y, s)
    tools.words(ctx, text, w / 2, by + bh / 2, look.WORD_FACE, look.WHEEL_WORD_SIZE,
                look.CREAM, outline=look.INK, outline_width=2.5, max_width=bw - 30,
                max_height=bh - 6, line_gap=0.95)
    _pointer(ctx)
    _frame(ctx)
    return surface


def write_all(out):
    for name, value, key in look.WHEEL_VALUES:
        tools.save(sector_picture(value, key, VALUE_HALF_ANGLE, look.WHEEL_VALUE_SIZE),
                   out, "img/jugar/ruleta/%s.png" % name)
    for code, texts in read_words().items():
        for name in look.WHEEL_WORD_PICTURES:
            text = texts[name]
            if name in ("00n", "00p"):
                key = "bankrupt" if name == "00n" else "lose"
                picture = sector_picture(text, key, WORD_HALF_ANGLE, look.WHEEL_WORD_SIZE)
            else:
                picture = banner_picture(text, name)
            tools.save(picture, out, "img/jugar/ruleta/%s/%s.png" % (code, name))
