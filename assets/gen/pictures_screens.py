"""The language, start and score screens: backgrounds and highlights."""
import math

import cairo

from . import picture_look as look
from . import picture_tools as tools


def _paste(ctx, picture, x, y):
    ctx.set_source_surface(picture, x, y)
    ctx.paint()


def _sunburst(ctx, cx, cy, radius, alpha):
    """Faint rays of light from a point, the game-show backdrop."""
    rays = 24
    for i in range(rays):
        if i % 2:
            continue
        a0 = 2 * math.pi * i / rays
        a1 = 2 * math.pi * (i + 1) / rays
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, radius, a0, a1)
        ctx.close_path()
    ctx.set_source(tools.radial(cx, cy, radius, (190, 170, 255), alpha))
    ctx.fill()


def _lamp(ctx, cx, cy, r=4.5):
    ctx.arc(cx, cy, r * 2.2, 0, 2 * math.pi)
    ctx.set_source(tools.radial(cx, cy, r * 2.2, look.GOLD_LIGHT, 0.35))
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source(tools.rings(cx - r * 0.3, cy - r * 0.3, r * 1.1, (
        (0, (255, 255, 236)), (0.6, (255, 210, 100)), (1, (216, 140, 38)))))
    ctx.fill()


def _marquee(ctx, x, y, w, h, spacing=26):
    """A rounded frame studded with lamps round a title area."""
    tools.rounded(ctx, x, y, w, h, 22)
    tools.colour(ctx, look.PANEL, 0.5)
    ctx.fill()
    tools.gold_edge(ctx, x, y, w, h, 22, width=3)
    tools.gold_edge(ctx, x + 14, y + 14, w - 28, h - 28, 12, width=1.5)
    inner_x, inner_y = x + 7, y + 7
    inner_w, inner_h = w - 14, h - 14
    across = max(2, round(inner_w / spacing))
    down = max(2, round(inner_h / spacing))
    for i in range(across + 1):
        px = inner_x + inner_w * i / across
        _lamp(ctx, px, inner_y)
        _lamp(ctx, px, inner_y + inner_h)
    for j in range(1, down):
        py = inner_y + inner_h * j / down
        _lamp(ctx, inner_x, py)
        _lamp(ctx, inner_x + inner_w, py)


def _wheel_art(ctx, cx, cy, radius, alpha):
    """A large decorative wheel, in full colour but see-through."""
    sectors = 20
    ctx.push_group()
    for i in range(sectors):
        a0 = 2 * math.pi * i / sectors - math.pi / 2
        a1 = a0 + 2 * math.pi / sectors
        top, bottom = look.SECTOR_COLOURS[look.WHEEL_RING[i % len(look.WHEEL_RING)]]
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, radius, a0, a1)
        ctx.close_path()
        ctx.set_source(tools.rings(cx, cy, radius, ((0, bottom), (1, top))))
        ctx.fill_preserve()
        tools.colour(ctx, look.INK)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.set_source(tools.vertical(cy - radius, cy + radius,
                                  ((0, look.GOLD_LIGHT), (1, look.GOLD_DARK))))
    ctx.set_line_width(8)
    ctx.stroke()
    ctx.arc(cx, cy, radius * 0.18, 0, 2 * math.pi)
    ctx.set_source(tools.vertical(cy - 40, cy + 40, ((0, look.GOLD_LIGHT), (1, look.GOLD_DARK))))
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)


def _logo(ctx, cx, cy, size):
    """The game's name in gold, with a dark outline and a soft glow."""
    w, h = look.SCREEN

    def shade(layer):
        tools.words(layer, look.LOGO_WORD, cx, cy + 4, look.WORD_FACE, size,
                    look.INK, outline=look.INK, outline_width=14)
    tools.soft(ctx, w, h, 12, shade, 0.9)

    def glow(layer):
        tools.words(layer, look.LOGO_WORD, cx, cy, look.WORD_FACE, size,
                    look.GOLD, outline=look.GOLD, outline_width=5)
    tools.soft(ctx, w, h, 8, glow, 0.5)
    gold = tools.vertical(cy - size * 0.4, cy + size * 0.4,
                          ((0, (255, 246, 200)), (0.5, look.GOLD_LIGHT), (1, look.GOLD)))
    tools.words(ctx, look.LOGO_WORD, cx, cy, look.WORD_FACE, size, gold,
                outline=look.INK, outline_width=4)


def language_screen(out):
    """data/img/idioma: the name of the game over a wheel, three bars for the
    languages, and the highlight bar."""
    w, h = look.SCREEN
    surface, ctx = tools.canvas(w, h, opaque=True)
    tools.night_sky(ctx, w, h)
    _sunburst(ctx, w / 2, 180, 520, 0.10)
    # A wheel rising behind the name, fading out above the bars.
    ctx.push_group()
    _wheel_art(ctx, w / 2, 330, 260, 1.0)
    ctx.pop_group_to_source()
    fade = cairo.LinearGradient(0, 70, 0, 320)
    fade.add_color_stop_rgba(0, 0, 0, 0, 0.9)
    fade.add_color_stop_rgba(0.6, 0, 0, 0, 0.45)
    fade.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.mask(fade)
    _logo(ctx, w / 2, 190, 110)
    for x, y, s in ((190, 120, 9), (612, 132, 7), (640, 250, 10), (170, 255, 6)):
        tools.sparkle(ctx, x, y, s)
    bar_w, bar_h = look.BAR_SIZE
    plain = tools.button(bar_w, bar_h, False, radius=14)
    for y in look.LANGUAGE_BARS_Y:
        _paste(ctx, plain, look.LANGUAGE_BARS_X, y)
    tools.save(surface, out, "img/idioma/background.png")
    tools.save(tools.button(bar_w, bar_h, True, radius=14), out, "img/idioma/boton.png")


def _arrow(pointing_left, hot):
    """A 38 x 70 arrow head for changing the number of players."""
    w, h = look.ARROW_SIZE
    surface, ctx = tools.canvas(w, h)
    tip, back = (3, w - 4) if pointing_left else (w - 3, 4)
    if hot:
        def glow(layer):
            layer.move_to(back, 4)
            layer.line_to(tip, h / 2)
            layer.line_to(back, h - 4)
            layer.close_path()
            tools.colour(layer, look.MARKER_GLOW, 0.9)
            layer.fill()
        tools.soft(ctx, w, h, 3, glow)
    ctx.move_to(back, 7)
    ctx.line_to(tip + (3 if pointing_left else -3), h / 2)
    ctx.line_to(back, h - 7)
    ctx.close_path()
    if hot:
        ctx.set_source(tools.vertical(0, h, ((0, look.KEY_HOT_TOP), (1, look.KEY_HOT_BOTTOM))))
    else:
        ctx.set_source(tools.vertical(0, h, ((0, look.BUTTON_HOT_TOP), (1, look.BUTTON_BOTTOM))))
    ctx.fill_preserve()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_width(2.5 if hot else 2)
    tools.colour(ctx, look.GOLD_LIGHT if hot else look.GOLD)
    ctx.stroke()
    return surface


def start_screen(out):
    """data/img/inicio: marquee lamps round the titles, the player number
    between two arrows, and the two buttons; highlights for the arrows and
    the buttons."""
    w, h = look.SCREEN
    surface, ctx = tools.canvas(w, h, opaque=True)
    tools.night_sky(ctx, w, h)
    _sunburst(ctx, w / 2, 200, 560, 0.08)
    (t1x, t1y), (t2x, t2y) = look.START_TITLE_TOPS
    top = t1y - 44
    bottom = t2y + look.START_TITLE_HEIGHT + 40
    _marquee(ctx, 36, top, w - 72, bottom - top)
    # The number of players sits on a plate between the arrows.
    (lx, ly), (rx, _) = look.ARROWS_AT
    aw, ah = look.ARROW_SIZE
    tools.recess(ctx, lx + aw + 10, ly + 2, rx - lx - aw - 20, ah - 4, 12, 0.75)
    tools.gold_edge(ctx, lx + aw + 10, ly + 2, rx - lx - aw - 20, ah - 4, 12, width=1.5)
    _paste(ctx, _arrow(True, False), lx, ly)
    _paste(ctx, _arrow(False, False), rx, ly)
    bw, bh = look.START_BUTTON_SIZE
    plain = tools.button(bw, bh, False, radius=16)
    for x, y in look.START_BUTTONS_AT:
        _paste(ctx, plain, x, y)
    tools.save(surface, out, "img/inicio/background.png")
    tools.save(_arrow(True, True), out, "img/inicio/flechaizq.png")
    tools.save(_arrow(False, True), out, "img/inicio/flechader.png")
    highlight, hctx = tools.canvas(*look.START_HIGHLIGHT_SIZE)
    _paste(hctx, tools.button(bw, bh, True, radius=16), 0, 0)
    tools.save(highlight, out, "img/inicio/boton.png")


def score_screen(out):
    """data/img/recuento: a table with a head row and a row per player (a tab
    in each player's colour), a band for the result line and the continue
    button; its highlight."""
    w, h = look.SCREEN
    surface, ctx = tools.canvas(w, h, opaque=True)
    tools.night_sky(ctx, w, h)
    _sunburst(ctx, w / 2, 80, 480, 0.08)
    # A gold rule under the title.
    rule_y = look.SCORE_TITLE_Y + 64
    ctx.rectangle(150, rule_y, w - 300, 2)
    gradient = tools.radial(w / 2, rule_y, w / 2 - 150, look.GOLD_LIGHT, 1)
    ctx.set_source(gradient)
    ctx.fill()
    left, right = 30, w - 30
    row_h = 46
    row_above = 8                      # band above the top of a row's words
    table_top = look.SCORE_HEAD_Y - 12
    table_bottom = look.SCORE_ROWS_Y[-1] - row_above + row_h + 8
    tools.recess(ctx, left, table_top, right - left, table_bottom - table_top, 14, 0.6)
    tools.gold_edge(ctx, left, table_top, right - left, table_bottom - table_top, 14, width=1.5)
    # Head row.
    ctx.rectangle(left + 8, look.SCORE_HEAD_Y + 42, right - left - 16, 2)
    tools.colour(ctx, look.GOLD_DARK)
    ctx.fill()
    # Column lines between the names, the puzzles and the money, showing
    # between the rows.
    puzzles_x, money_x = look.SCORE_COLUMNS_X
    for x in (puzzles_x - 110, (puzzles_x + money_x) // 2):
        ctx.rectangle(x, table_top + 12, 1, table_bottom - table_top - 24)
        tools.colour(ctx, look.PANEL_EDGE, 0.8)
        ctx.fill()
    # Player rows.
    for (top_colour, bottom_colour), y in zip(look.PLAYER_COLOURS, look.SCORE_ROWS_Y):
        row_top = y - row_above
        tools.rounded(ctx, left + 10, row_top, right - left - 20, row_h, 10)
        tools.colour(ctx, tools.mix(look.BUTTON_BOTTOM, look.PANEL, 0.4), 0.9)
        ctx.fill()
        tools.glossy_plate(ctx, left + 10, row_top, 10, row_h, 4, top_colour, bottom_colour,
                           shine=0.2)
    # The result line.
    tools.recess(ctx, left, look.SCORE_RESULT_Y - 6, right - left, 44, 12, 0.55)
    bar_w, bar_h = look.BAR_SIZE
    _paste(ctx, tools.button(bar_w, bar_h, False, radius=14), *look.CONTINUE_AT)
    tools.save(surface, out, "img/recuento/background.png")
    tools.save(tools.button(bar_w, bar_h, True, radius=14), out, "img/recuento/boton.png")


def write_all(out):
    language_screen(out)
    start_screen(out)
    score_screen(out)
