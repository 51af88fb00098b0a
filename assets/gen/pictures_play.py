"""The play screen: its background, the letter keys, the action buttons, the
players' score frames and the turn marker."""
import cairo

from . import picture_look as look
from . import picture_tools as tools
from . import pictures_board


def background(out):
    """data/img/jugar/fondo.png: halo round the board, a band for the hint,
    wells for the keys and the wheel, faint places for the action buttons,
    and a band for the status line with a plate for the countdown."""
    width, height = look.SCREEN
    surface, ctx = tools.canvas(width, height, opaque=True)
    tools.night_sky(ctx, width, height)
    fx, fy = look.FRAME_AT
    fw, fh = look.FRAME_SIZE

    def halo(layer):
        tools.rounded(layer, fx - 1, fy - 1, fw + 2, fh + 2, 9)
        tools.colour(layer, look.GOLD, 0.6)
        layer.set_line_width(6)
        layer.stroke()
    tools.soft(ctx, width, height, 7, halo)
    # The board's place, which shows alone while the exit question is asked.
    tools.recess(ctx, fx, fy, fw, fh, 8, 0.75)
    tools.gold_edge(ctx, fx, fy, fw, fh, 8, width=1.5)

    # The hint line under the board.
    tools.recess(ctx, 10, look.HINT_TOP - 3, width - 20, look.HINT_HEIGHT + 6, 8, 0.6)

    # The console: keys on the left, the wheel on the right, buttons below.
    kx, ky = look.KEYS_AT
    kw, kh = look.KEY_SIZE
    keys_w = kw * look.KEY_COLUMNS
    keys_h = kh * look.KEY_ROWS
    tools.recess(ctx, kx - 6, ky - 5, keys_w + 12, keys_h + 9, 9, 0.7)
    wx, wy = look.WHEEL_AT
    ww, wh = look.WHEEL_SIZE
    tools.recess(ctx, wx - 5, wy - 5, ww + 10, wh + 10, 14, 0.7)
    tools.gold_edge(ctx, wx - 4, wy - 4, ww + 8, wh + 8, 13, width=1.5)
    aw, ah = look.ACTION_SIZE
    for x in look.ACTIONS_X:
        tools.recess(ctx, x, look.ACTIONS_Y, aw, ah, 9, 0.35)

    # Under the score frames.
    tools.colour(ctx, look.PANEL)
    ctx.rectangle(0, look.SCORE_Y - 2, width, look.SCORE_HEIGHT + 4)
    ctx.fill()

    # The status line and the countdown.
    band_top = look.SCORE_Y + look.SCORE_HEIGHT + 2
    ctx.rectangle(0, band_top, width, height - band_top)
    ctx.set_source(tools.vertical(band_top, height, ((0, look.PANEL), (1, (6, 6, 20)))))
    ctx.fill()
    ctx.rectangle(0, band_top, width, 1)
    tools.colour(ctx, look.GOLD_DARK)
    ctx.fill()
    cx, cy = look.COUNTDOWN_AT
    tools.glossy_plate(ctx, cx - 10, cy - 3, 54, height - cy - 1, 6,
                       (40, 36, 92), (20, 18, 54), shine=0.1)
    tools.gold_edge(ctx, cx - 10, cy - 3, 54, height - cy - 1, 6, width=1.5)
    tools.save(surface, out, "img/jugar/fondo.png")


def _key(name, letter, state):
    """One 56 x 42 letter key in the state "disponible", "bloqueado" or
    "resaltado"."""
    w, h = look.KEY_SIZE
    inset = look.KEY_INSET
    surface, ctx = tools.canvas(w, h)
    x, y, kw, kh = inset, inset, w - 2 * inset, h - 2 * inset
    cx, cy = w / 2, h / 2
    if state == "resaltado":
        def glow(layer):
            tools.rounded(layer, x - 1, y - 1, kw + 2, kh + 2, look.CORNER + 1)
            tools.colour(layer, look.MARKER_GLOW, 0.9)
            layer.fill()
        tools.soft(ctx, w, h, 2, glow)
        tools.glossy_plate(ctx, x, y, kw, kh, look.CORNER,
                           look.KEY_HOT_TOP, look.KEY_HOT_BOTTOM, shine=0.35)
        tools.gold_edge(ctx, x, y, kw, kh, look.CORNER, width=1.5, bright=True)
        tools.words(ctx, letter, cx, cy, look.LETTER_FACE, look.KEY_LETTER_SIZE + 1,
                    look.INK)
    elif state == "bloqueado":
        tools.glossy_plate(ctx, x, y, kw, kh, look.CORNER, look.KEY_OFF_TOP,
                           look.KEY_OFF_BOTTOM, edge=(30, 32, 50), shine=0)
        tools.words(ctx, letter, cx, cy, look.LETTER_FACE, look.KEY_LETTER_SIZE,
                    look.KEY_OFF_LETTER)
    else:
        tools.glossy_plate(ctx, x, y, kw, kh, look.CORNER, look.KEY_TOP,
                           look.KEY_BOTTOM, shine=0.28)
        tools.rounded(ctx, x + 0.5, y + 0.5, kw - 1, kh - 1, look.CORNER)
        tools.colour(ctx, (140, 170, 255), 0.7)
        ctx.set_line_width(1)
        ctx.stroke()
        tools.words(ctx, letter, cx, cy, look.LETTER_FACE, look.KEY_LETTER_SIZE,
                    look.CREAM, outline=look.INK)
    return surface


def letter_keys(out):
    """data/img/jugar/{disponible,bloqueado,resaltado}/NAME.png for the 27
    letters ("nn" is the key of the letter with the tilde)."""
    for name in look.KEY_NAMES:
        letter = "\u00d1" if name == "nn" else name.upper()
        for state in ("disponible", "bloqueado", "resaltado"):
            tools.save(_key(name, letter, state), out,
                       "img/jugar/%s/%s.png" % (state, name))


def action_buttons(out):
    w, h = look.ACTION_SIZE
    tools.save(tools.button(w, h, False), out, "img/jugar/boton1.png")
    tools.save(tools.button(w, h, True), out, "img/jugar/boton2.png")


def score_frames(out):
    """data/img/jugar/marcador1..3.png: one colour per player, the name on the
    left, the money on a darker plate on the right."""
    for player, ((_, width), (top, bottom)) in enumerate(
            zip(look.SCORE_FRAMES, look.PLAYER_COLOURS), start=1):
        h = look.SCORE_HEIGHT
        surface, ctx = tools.canvas(width, h)
        tools.glossy_plate(ctx, 0, 0, width, h, 8, top, bottom, shine=0.2)
        money_left = (look.SCORE_NAME_X + look.SCORE_MONEY_X) // 2 + 6
        tools.rounded(ctx, money_left, 3, width - money_left - 3, h - 6, 6)
        tools.colour(ctx, look.PANEL, 0.6)
        ctx.fill()
        tools.rounded(ctx, money_left + 0.5, 3.5, width - money_left - 4, h - 7, 6)
        tools.colour(ctx, tools.mix(top, (255, 255, 255), 0.3), 0.5)
        ctx.set_line_width(1)
        ctx.stroke()
        tools.gold_edge(ctx, 0, 0, width, h, 8, width=1.5)
        tools.save(surface, out, "img/jugar/marcador%d.png" % player)


def turn_marker(out):
    """data/img/jugar/marcoboton.png: a bright glowing outline, clear inside
    so that the name and the money stay readable."""
    w, h = look.MARKER_SIZE
    surface, ctx = tools.canvas(w, h)

    def glow(layer):
        tools.rounded(layer, 2, 2, w - 4, h - 4, 9)
        tools.colour(layer, look.MARKER_GLOW, 1)
        layer.set_line_width(4)
        layer.stroke()
    tools.soft(ctx, w, h, 3, glow)
    tools.rounded(ctx, 1.5, 1.5, w - 3, h - 3, 9)
    ctx.set_source(tools.vertical(0, h, ((0, (255, 255, 240)), (1, look.GOLD_LIGHT))))
    ctx.set_line_width(2.5)
    ctx.stroke()
    # Keep the middle clear: nothing of the glow over the words.
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.rectangle(6, 6, w - 12, h - 12)
    ctx.fill()
    tools.save(surface, out, "img/jugar/marcoboton.png")


def write_all(out):
    pictures_board.write_all(out)
    background(out)
    letter_keys(out)
    action_buttons(out)
    score_frames(out)
    turn_marker(out)
