"""Takes screenshots of every screen of the real game, with its highlights,
in one language, plus a sheet of the board cells and the wheel pictures.

    QUELVORA_BUILD_DIR=build /usr/bin/python3 tests/e2e/screenshots.py OUTDIR [en|es|eu]
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import REAL_DATA, Session  # noqa: E402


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
    made = []

    def shot(game, name):
        time.sleep(0.15)
        made.append(game.screenshot(os.path.join(out_dir, "%s-%s.png" % (code, name))))

    with Session() as game:
        game.find_window("Quelvora")
        for item, y in enumerate((370, 450, 530), start=1):
            game.move(400, y)
            shot(game, "language-%d" % item)
        game.key(key)
        for name, (x, y) in (("left", (320, 400)), ("right", (480, 400)),
                             ("play", (300, 500)), ("quit", (500, 500))):
            game.move(x, y)
            shot(game, "start-" + name)
        game.key("3", "Return")
        game.move(300, 420)
        shot(game, "play")
        game.key("1")
        time.sleep(2.6)
        shot(game, "play-spun")
        game.key("Escape")
        shot(game, "play-question")
        game.key("2")
        game.move(400, 530)
        shot(game, "score")
        game.key("Return", "Escape")
        game.wait_exit()
    made.append(contact_sheet(out_dir, code))
    print("\n".join(made))


if __name__ == "__main__":
    main()
