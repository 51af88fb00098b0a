"""The window icon: a small wheel under its pointer, as a 24-bit BMP whose
pure white pixels are the transparent ones."""
import math
import os

import numpy
from PIL import Image

from . import png
from . import picture_look as look
from . import picture_tools as tools

SIZE = 32
WHITE = (255, 255, 255)
NEAR_WHITE = (254, 254, 254)


def _draw(ctx):
    c = SIZE / 2
    r = 14.2
    cy = c + 1
    sectors = 10
    for i in range(sectors):
        a0 = 2 * math.pi * i / sectors - math.pi / 2 - math.pi / sectors
        ctx.move_to(c, cy)
        ctx.arc(c, cy, r, a0, a0 + 2 * math.pi / sectors)
        ctx.close_path()
        tools.colour(ctx, look.SECTOR_COLOURS[look.WHEEL_RING[i]][0])
        ctx.fill()
    ctx.arc(c, cy, r, 0, 2 * math.pi)
    tools.colour(ctx, look.GOLD)
    ctx.set_line_width(2.4)
    ctx.stroke()
    ctx.arc(c, cy, 4, 0, 2 * math.pi)
    tools.colour(ctx, look.GOLD_LIGHT)
    ctx.fill_preserve()
    tools.colour(ctx, look.GOLD_DARK)
    ctx.set_line_width(1)
    ctx.stroke()
    # The pointer over the top.
    ctx.move_to(c - 5, 0)
    ctx.line_to(c + 5, 0)
    ctx.line_to(c, 8)
    ctx.close_path()
    tools.colour(ctx, look.INK)
    ctx.fill()


def icon_pixels():
    """The icon as a SIZE x SIZE x 3 array: drawn with alpha, then every
    pixel at least half covered is made solid and the rest pure white.
    A solid pixel never stays pure white, so it does not turn transparent."""
    surface, ctx = tools.canvas(SIZE, SIZE)
    _draw(ctx)
    surface.flush()
    rgba = png.unpremultiply(surface.get_data(), SIZE, SIZE, surface.get_stride())
    rgb = rgba[:, :, :3].copy()
    covered = rgba[:, :, 3] >= 128
    rgb[~covered] = WHITE
    white = covered & numpy.all(rgb == WHITE, axis=2)
    rgb[white] = NEAR_WHITE
    return rgb


def write_all(out):
    path = os.path.join(out, "img", "wicon.bmp")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(icon_pixels(), "RGB").save(path, format="BMP")
