"""Lays the game's content out for the browser's package: python3 pack_assets.py ASSETS OUT STAMP.

Every file is copied as it is, except that WAV sounds become Ogg Vorbis (with sox), about a fifth of
their size to download; the engine loads a sound by its name whichever of the two it finds. Only the
files that changed since the last run are written again, files gone from ASSETS go from OUT, and STAMP
is rewritten only when something changed, so the program is packed again only then.
"""

import os
import shutil
import subprocess
import sys

# Vorbis quality 4: no audible loss on the game's effects, loops and voices.
VORBIS_QUALITY = "4"


def packed_name(relative):
    stem, extension = os.path.splitext(relative)
    return stem + ".ogg" if extension.lower() == ".wav" else relative


def main():
    assets, out, stamp = (os.path.abspath(path) for path in sys.argv[1:4])
    changed = not os.path.exists(stamp)
    wanted = set()
    for folder, _, files in os.walk(assets):
        for name in files:
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, assets)
            target = os.path.join(out, packed_name(relative))
            wanted.add(target)
            if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source):
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if target.endswith(".ogg") and not source.endswith(".ogg"):
                partial = target + ".partial.ogg"
                subprocess.run(["sox", source, "-C", VORBIS_QUALITY, partial], check=True, timeout=120)
                os.replace(partial, target)
            else:
                shutil.copy2(source, target)
            changed = True
    for folder, _, files in os.walk(out):
        for name in files:
            path = os.path.join(folder, name)
            if path not in wanted:
                os.remove(path)
                changed = True
    if changed:
        with open(stamp, "w") as marker:
            marker.write(f"{len(wanted)} files\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
