#!/usr/bin/python3
"""Writes the ten restaurants' kitchen art as SVG files below FOLDER (the sprites "kitchen/...").

Usage: generate.py FOLDER
Names and pivots are documented in README.md beside this file.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from icons import ICONS, experience_icon  # noqa: E402
from pieces import EXTRAS, INGREDIENTS, cream  # noqa: E402
from scenery import backdrop, counter, tray  # noqa: E402
from themes import THEMES  # noqa: E402


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: generate.py FOLDER\n")
        return 2
    out = argv[1]
    for r, theme in enumerate(THEMES):
        base = str(r)
        backdrop(r, theme).write(out, base + "/background")
        counter(r).write(out, base + "/counter")
        tray(r).write(out, base + "/bandeja")
        for i, draw in enumerate(INGREDIENTS):
            draw(theme).write(out, "%s/ingredient_%d" % (base, i))
        for i, draw in enumerate(ICONS):
            draw(theme).write(out, "%s/icon_%d" % (base, i))
        for i, draw in enumerate(EXTRAS):
            draw(theme).write(out, "%s/extra_%d" % (base, i))
        cream(theme).write(out, base + "/cream")
        experience_icon(theme).write(out, base + "/experience_icon")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
