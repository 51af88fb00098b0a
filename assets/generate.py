"""Writes the game's whole data/ tree from the sources in assets/.

Run by the build (the `data` target); the same sources give the same bytes
on every run. Usage: generate.py --out BUILD/data
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import fonts, pictures, puzzles, sounds, texts  # noqa: E402
from gen.cp1252 import DataError  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the data/ folder to write")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    try:
        for part in (fonts, texts, puzzles, pictures, sounds):
            part.write_all(out)
    except DataError as problem:
        # A source the game could not use: say what and where, write no stamp.
        for line in str(problem).splitlines():
            print("generate.py: error: %s" % line, file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
