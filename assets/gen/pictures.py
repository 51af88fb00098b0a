"""Every picture of the game. The look (colours, faces, sizes and the places
the program draws things) is in picture_look.py; shared drawing helpers in
picture_tools.py; the pictures themselves in the pictures_* modules."""
from . import pictures_icon, pictures_play, pictures_screens, pictures_wheel


def write_all(out):
    pictures_icon.write_all(out)
    pictures_play.write_all(out)
    pictures_wheel.write_all(out)
    pictures_screens.write_all(out)
