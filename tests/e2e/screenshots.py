"""Takes screenshots of every screen of the real game, with its highlights,
in one language, plus a sheet of the board cells and the wheel pictures.

    QUELVORA_BUILD_DIR=build /usr/bin/python3 tests/e2e/screenshots.py OUTDIR [en|es|eu]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageChops  # noqa: E402

from harness import REAL_DATA, Session, picture_matches, screen_shown, spin_over  # noqa: E402

# The letter keys of the play screen, where a highlight shows there; the
# countdown elsewhere changes every second.
LETTER_KEYS = (12, 356, 516, 482)


def differs(path, other, box=None):
    """Whether two screenshots differ (within box)."""
    with Image.open(path) as a, Image.open(other) as b:
        a, b = a.convert("RGB"), b.convert("RGB")
        if box:
            a, b = a.crop(box), b.crop(box)
        return ImageChops.difference(a, b).getbbox() is not None


def contact_sheet(out_dir, code):
    """The cell sheet and the wheel's pictures side by side on one picture."""
    from PIL import Image
    wheel = os.path.join(REAL_DATA, "img", "jugar", "ruleta")
    names = sorted(n for n in os.listdir(wheel) if n.endswith(".png"))
    names += [os.path.join(code, n) for n in sorted(os.listdir(os.path.join(wheel, code)))]
    columns = 4
    rows = (len(names) + columns - 1) // columns
    sheet = Image.new("RGB", (max(376, columns * 260), 300 + rows * 130), (40, 40, 40))
    with Image.open(os.path.join(REAL_DATA, "font", "casillaspanel.png")) as cells:
        sheet.paste(cells.convert("RGBA"), (0, 0), cells.convert("RGBA"))
    for i, name in enumerate(names):
        with Image.open(os.path.join(wheel, name)) as picture:
            picture = picture.convert("RGBA")
            sheet.paste(picture, ((i % columns) * 260, 300 + (i // columns) * 130), picture)
    path = os.path.join(out_dir, "pictures-%s.png" % code)
    sheet.save(path)
    return path


def main():
    out_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "screenshots")
    code = sys.argv[2] if len(sys.argv) > 2 else "en"
    key = {"en": "1", "es": "2", "eu": "3"}[code]
    os.makedirs(out_dir, exist_ok=True)
    made, missed = [], []
    board_frame = os.path.join(REAL_DATA, "img/jugar/marcopanel.png")

    # Each shot waits until the screen shows what it is taken for.
    def shot(game, name, test):
        path, held = game.shoot_until(os.path.join(out_dir, "%s-%s.png" % (code, name)), test)
        made.append(path)
        if not held:
            missed.append(path)
        return path

    def screen(name):
        return lambda path: screen_shown(path) == name

    # A highlight: the screen, changed since the last shot of it (within
    # box) by the pointer's move.
    def highlight(name, last, box=None):
        return lambda path: screen_shown(path) == name and differs(path, last, box)

    # The screen before the pointer moves, for the first highlight to differ
    # from; if it never shows, the shot after it says so.
    def unlit(game, name):
        path, _ = game.shoot_until(os.path.join(game.root, "unlit-%s.png" % name), screen(name))
        return path

    with Session() as game:
        game.find_window("Quelvora")
        last = unlit(game, "language")
        for item, y in enumerate((370, 450, 530), start=1):
            game.move(400, y)
            last = shot(game, "language-%d" % item, highlight("language", last))
        game.key(key)
        last = unlit(game, "start")
        for name, (x, y) in (("left", (320, 400)), ("right", (480, 400)),
                             ("play", (300, 500)), ("quit", (500, 500))):
            game.move(x, y)
            last = shot(game, "start-" + name, highlight("start", last))
        game.key("3", "Return")
        last = unlit(game, "play")
        game.move(300, 420)
        shot(game, "play", highlight("play", last, LETTER_KEYS))
        game.key("1")
        shot(game, "play-spun", lambda path: spin_over(path, code))
        game.key("Escape")
        shot(game, "play-question", lambda path: not picture_matches(path, board_frame, 19, 13))
        game.key("2")
        last = unlit(game, "score")
        game.move(400, 530)
        shot(game, "score", highlight("score", last))
        game.key("Return", "Escape")
        game.wait_exit()
    made.append(contact_sheet(out_dir, code))
    print("\n".join(made))
    if missed:
        print("not as expected (the last screenshot is kept):\n" + "\n".join(missed),
              file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
