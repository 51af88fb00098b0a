"""The look of every picture of the game, in one place.

Colours, faces and the free choices of shape live at the top; below them
the places where the program draws things, which the pictures must match
(the program fixes those, so change them only together with its code).
Colours are (red, green, blue) from 0 to 255.
"""

# -- Palette -----------------------------------------------------------------

CREAM = (250, 246, 232)          # the text colour of every glyph strip
INK = (22, 24, 48)               # the outline of that text, and dark lines
NIGHT_TOP = (34, 30, 84)         # screen backgrounds: top of the gradient
NIGHT_BOTTOM = (12, 12, 38)      # ... and its bottom
NIGHT_GLOW = (92, 70, 170)       # soft light behind the main areas
PANEL = (16, 18, 46)             # dark plates behind text and controls
PANEL_EDGE = (70, 64, 130)       # their thin light edge
GOLD_LIGHT = (255, 228, 140)
GOLD = (230, 178, 62)
GOLD_DARK = (150, 96, 24)
BUTTON_TOP = (62, 78, 178)       # buttons and bars, plain look
BUTTON_BOTTOM = (30, 36, 104)
BUTTON_HOT_TOP = (102, 122, 236) # ... and highlighted
BUTTON_HOT_BOTTOM = (50, 60, 170)

# Board cells: light tiles with dark letters, teal cells where no letter is.
TILE_TOP = (255, 252, 240)
TILE_BOTTOM = (226, 218, 196)
TILE_LETTER = (24, 30, 78)
CELL_GAP = (12, 14, 34)          # the one-pixel ring round every cell
EMPTY_TOP = (38, 150, 134)
EMPTY_BOTTOM = (18, 96, 88)

# Letter keys: available, blocked and highlighted.
KEY_TOP = (74, 110, 214)
KEY_BOTTOM = (36, 56, 150)
KEY_OFF_TOP = (58, 62, 88)
KEY_OFF_BOTTOM = (42, 44, 66)
KEY_OFF_LETTER = (112, 116, 146)
KEY_HOT_TOP = (255, 234, 150)
KEY_HOT_BOTTOM = (236, 166, 40)

# The three players' score frames (player 1, 2, 3): top and bottom colours.
PLAYER_COLOURS = (
    ((200, 58, 92), (116, 22, 52)),     # crimson
    ((40, 160, 110), (14, 88, 60)),     # emerald
    ((226, 130, 40), (134, 66, 10)),    # amber
)
MARKER_GLOW = (255, 240, 170)

# Wheel sectors by the letter in the picture's name.
SECTOR_COLOURS = {
    "a": ((70, 130, 240), (26, 70, 170)),     # azul, blue
    "r": ((236, 70, 70), (150, 20, 32)),      # rojo, red
    "v": ((60, 190, 96), (16, 110, 52)),      # verde, green
    "m": ((160, 90, 220), (88, 36, 150)),     # morado, purple
    "y": ((255, 222, 80), (220, 150, 10)),    # yellow
    "gold": ((255, 240, 160), (200, 130, 20)),
    "bankrupt": ((46, 46, 52), (6, 6, 10)),
    "lose": ((250, 250, 246), (196, 198, 206)),
}
# Sectors whose face is light take dark words.
LIGHT_SECTORS = ("y", "gold", "lose")
# The order of colours round the idle wheel and beside a lit sector.
WHEEL_RING = ("r", "a", "y", "v", "m", "a", "r", "v", "y", "m")

# Message banners on the wheel: solving, solved, wrong, idle.
BANNER_COLOURS = {
    "00a": ((70, 150, 230), (24, 70, 150)),
    "00v": ((60, 190, 96), (14, 104, 48)),
    "00r": ((230, 60, 60), (130, 16, 26)),
    "00b": ((120, 90, 220), (56, 34, 140)),
}

# -- Faces for words drawn into pictures -------------------------------------
# Family names as fontconfig knows them, with the font file each must resolve
# to (the generator stops if a face is missing rather than fall back).

FACES = {
    "heavy": ("Lato Black", "Lato-Black.ttf"),
}
LETTER_FACE = "heavy"            # board tiles and letter keys
WORD_FACE = "heavy"              # wheel values and messages, the logo

# -- Sizes of the shapes ------------------------------------------------------

TILE_LETTER_SIZE = 38            # board letters, pixels per em
KEY_LETTER_SIZE = 25             # letter keys
KEY_INSET = 2                    # transparent margin round each key
CORNER = 6                       # usual corner radius
OUTLINE = 2                      # outline of light words on pictures
WHEEL_VALUE_SIZE = 60            # the wheel's value digits, at most
WHEEL_WORD_SIZE = 34             # the wheel's words, at most
LOGO_WORD = "Quelvora"           # the game's name on the language screen

# -- Where the program draws things ------------------------------------------

SCREEN = (800, 600)

# Board: cell sheet and frame.
CELL = (47, 58)
SHEET_GRID = (8, 5)
SHEET = (
    "ABCDEFGH",
    "IJKLMN\u00d1O",
    "PQRSTUVW",
    "XYZ\u00bf?\u00a1!_",            # "_" the empty cell
    "\u00c1\u00c9\u00cd\u00d3\u00da,\u00ad#",   # soft hyphen, "#" the hidden-letter tile
)
# Cells the program reads one pixel left of their grid column.
SHEET_SHIFTED = {"U": -1, "W": -1}
EMPTY_CELL = "_"
HIDDEN_CELL = "#"
BOARD_ROWS = ((71, 18, 14), (24, 76, 16), (24, 134, 16), (24, 192, 16), (71, 250, 14))
FRAME_AT = (19, 13)
FRAME_SIZE = (762, 301)
HINT_TOP = 318
HINT_HEIGHT = 26

# Play screen controls.
KEY_SIZE = (56, 42)
KEYS_AT = (12, 356)
KEY_COLUMNS = 9
KEY_ROWS = 3
KEY_NAMES = tuple("abcdefghijklmn") + ("nn",) + tuple("opqrstuvwxyz")
ACTION_SIZE = (170, 34)
ACTIONS_X = (18, 215, 412, 609)
ACTIONS_Y = 488
WHEEL_AT = (531, 356)
WHEEL_SIZE = (255, 125)
SCORE_FRAMES = ((0, 267), (267, 266), (532, 267))   # x and width, at y 531
SCORE_Y = 531
SCORE_HEIGHT = 34
SCORE_NAME_X = 87                # name centre, from the frame's left edge
SCORE_MONEY_X = 220              # money centre
MARKER_SIZE = (268, 36)
COUNTDOWN_AT = (20, 571)

# Wheel pictures: value sectors, then the per-language words (their words
# are in assets/lang/wheel_words.txt).
WHEEL_VALUES = (
    ("25a", "25", "a"), ("50r", "50", "r"), ("50v", "50", "v"),
    ("75a", "75", "a"), ("75m", "75", "m"), ("100v", "100", "v"),
    ("100y", "100", "y"), ("150r", "150", "r"), ("150a", "150", "a"),
    ("200y", "200", "y"), ("200m", "200", "m"), ("1000", "1000", "gold"),
)
WHEEL_WORD_PICTURES = ("00n", "00p", "00a", "00v", "00r", "00b")
from gen.texts import LANGUAGES  # noqa: E402,F401  one list of the languages

# Language screen.
LANGUAGE_BARS_X = 250
LANGUAGE_BARS_Y = (340, 420, 500)
BAR_SIZE = (300, 60)

# Start screen.
ARROW_SIZE = (38, 70)
ARROWS_AT = ((302, 367), (460, 367))   # left, right
START_BUTTON_SIZE = (100, 100)         # the area that answers the pointer
START_HIGHLIGHT_SIZE = (102, 100)
START_BUTTONS_AT = ((250, 450), (450, 450))
START_TITLE_TOPS = ((80, 140), (170, 200))
START_TITLE_HEIGHT = 50

# Score screen.
SCORE_HEAD_Y = 150
SCORE_ROWS_Y = (230, 310, 390)
SCORE_COLUMNS_X = (400, 650)
SCORE_RESULT_Y = 450
SCORE_TITLE_Y = 60
CONTINUE_AT = (250, 500)
