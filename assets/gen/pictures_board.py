"""The puzzle board: the sheet of letter cells and the frame round them."""
import math

import cairo

from . import picture_look as look
from . import picture_tools as tools


def _cell(ctx, x, y, sign):
    """One 47 x 58 cell with its top-left corner at (x, y): a one-pixel dark
    ring (so that neighbouring cells read apart), then the tile."""
    w, h = look.CELL
    tools.colour(ctx, look.CELL_GAP)
    ctx.rectangle(x, y, w, h)
    ctx.fill()
    if sign == look.EMPTY_CELL:
        tools.glossy_plate(ctx, x + 1, y + 1, w - 2, h - 2, 3,
                           look.EMPTY_TOP, look.EMPTY_BOTTOM, shine=0.12)
        # A faint inner bevel keeps the empty cells from looking like holes.
        tools.rounded(ctx, x + 2.5, y + 2.5, w - 5, h - 5, 2)
        ctx.set_source_rgba(1, 1, 1, 0.10)
        ctx.set_line_width(1)
        ctx.stroke()
        return
    tools.glossy_plate(ctx, x + 1, y + 1, w - 2, h - 2, 3,
                       look.TILE_TOP, look.TILE_BOTTOM, shine=0)
    # A soft shade along the lower edge gives the tile some body.
    tools.rounded(ctx, x + 1.5, y + 1.5, w - 3, h - 3, 2.5)
    ctx.set_source(tools.vertical(y, y + h, ((0.7, look.TILE_BOTTOM),
                                             (1, tools.mix(look.TILE_BOTTOM, look.INK, 0.35)))))
    ctx.set_line_width(1)
    ctx.stroke()
    if sign == look.HIDDEN_CELL:
        return
    shown = "-" if sign == "\u00ad" else sign
    tools.words(ctx, shown, x + w / 2, y + h / 2 + 1, look.LETTER_FACE,
                look.TILE_LETTER_SIZE, look.TILE_LETTER, max_width=w - 10)


def cell_sheet(out):
    """data/font/casillaspanel.png: 8 x 5 cells in the order the board reads
    them; the shifted cells are drawn last, at the column they are read from."""
    columns, rows = look.SHEET_GRID
    w, h = look.CELL
    surface, ctx = tools.canvas(columns * w, rows * h)
    tools.colour(ctx, look.CELL_GAP)
    ctx.paint()
    later = []
    for row, signs in enumerate(look.SHEET):
        for column, sign in enumerate(signs):
            shift = look.SHEET_SHIFTED.get(sign, 0)
            if shift:
                later.append((column * w + shift, row * h, sign))
            else:
                _cell(ctx, column * w, row * h, sign)
    for x, y, sign in later:
        _cell(ctx, x, y, sign)
    tools.save(surface, out, "font/casillaspanel.png")


def board_window():
    """The cells' outline in frame coordinates: a list of (x, y, w, h)
    rectangles, one per board row."""
    fx, fy = look.FRAME_AT
    return [(x - fx, y - fy, count * look.CELL[0], look.CELL[1])
            for x, y, count in look.BOARD_ROWS]


def _window_path(ctx):
    """The stepped outline of the cells, as one closed path."""
    rows = board_window()
    left = [(x, y) for x, y, _, _ in rows]
    right = [(x + w, y) for x, y, w, _ in rows]
    bottom = rows[-1][1] + rows[-1][3]
    ctx.new_path()
    ctx.move_to(*left[0])
    for i in range(len(rows)):
        ctx.line_to(*right[i])
        next_y = rows[i + 1][1] if i + 1 < len(rows) else bottom
        ctx.line_to(right[i][0], next_y)
    for i in reversed(range(len(rows))):
        next_y = rows[i + 1][1] if i + 1 < len(rows) else bottom
        ctx.line_to(left[i][0], next_y)
        ctx.line_to(*left[i])
    ctx.close_path()


def _corner_lamp(ctx, cx, cy):
    """A lit bulb in a corner block of the frame."""
    ctx.arc(cx, cy, 19, 0, 2 * math.pi)
    ctx.set_source(tools.radial(cx, cy, 19, look.GOLD_LIGHT, 0.45))
    ctx.fill()
    ctx.arc(cx, cy, 11, 0, 2 * math.pi)
    ctx.set_source(tools.vertical(cy - 11, cy + 11, ((0, look.GOLD_LIGHT), (1, look.GOLD_DARK))))
    ctx.fill()
    ctx.arc(cx, cy, 8.5, 0, 2 * math.pi)
    ctx.set_source(tools.rings(cx - 2, cy - 2, 10, (
        (0, (255, 255, 236)), (0.5, (255, 220, 115)), (1, (216, 140, 38)))))
    ctx.fill()


def board_frame(out):
    """data/img/jugar/marcopanel.png: a gold frame that follows the stepped
    outline of the board, with lamps in the four corner blocks; it is fully
    transparent over every cell."""
    fw, fh = look.FRAME_SIZE
    surface, ctx = tools.canvas(fw, fh)
    # Body: dark plum, framed in gold.
    tools.rounded(ctx, 0, 0, fw, fh, 7)
    ctx.set_source(tools.vertical(0, fh, ((0, (58, 36, 104)), (1, (30, 18, 62)))))
    ctx.fill()
    tools.gold_edge(ctx, 0, 0, fw, fh, 7, width=4, bright=True)
    tools.rounded(ctx, 0.5, 0.5, fw - 1, fh - 1, 7)
    tools.colour(ctx, look.INK)
    ctx.set_line_width(1)
    ctx.stroke()
    # A gold line round the cells, just outside them.
    _window_path(ctx)
    tools.colour(ctx, look.GOLD)
    ctx.set_line_width(3)
    ctx.stroke()
    rows = board_window()
    inner_left = rows[1][0]
    inner_right = rows[1][0] + rows[1][2]
    block_w = rows[0][0] - inner_left
    for x in (inner_left + block_w / 2, inner_right - block_w / 2):
        for y, h in ((rows[0][1], rows[0][3]), (rows[-1][1], rows[-1][3])):
            _corner_lamp(ctx, x, y + h / 2)
    # The cells show through.
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    for x, y, w, h in rows:
        ctx.rectangle(x, y, w, h)
    ctx.fill()
    tools.save(surface, out, "img/jugar/marcopanel.png")


def write_all(out):
    cell_sheet(out)
    board_frame(out)
