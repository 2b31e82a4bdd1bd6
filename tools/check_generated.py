#!/usr/bin/env python3
"""Checks that the content the generators in tools/ write is in the repository as they write it now.

A file edited by hand, or a generator changed without being run again, fails the check. The static
data, the mission and driving scenes, the rifle and car models and the shop windows are checked by
their generators' own --check; the icons, the popup pictures, the screen templates, the sounds and
the material textures are written again into a scratch folder and compared file by file. Ogg Vorbis
files differ from one encoding to the next only in their stream serial number, so they are compared
by their decoded samples (sox decodes them).

    tools/check_generated.py
"""

import filecmp
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TOOLS = ROOT / "tools"
ASSETS = ROOT / "assets"

# Generators with a check of their own.
CHECKED = ["gen_static_data.py", "gen_mission_scenes.py", "gen_driving_scenes.py", "gen_models.py",
           "gen_arsenal_windows.py"]
# Generators written again into a scratch folder, with the folder of assets/ they write.
REWRITTEN = {
    "gen_icons.py": ASSETS / "Resources" / "Icons",
    "gen_popup_pictures.py": ASSETS / "Resources" / "Popup_Pictures",
    "gen_screen_templates.py": ASSETS / "templates",
    "gen_sounds.py": ASSETS / "Resources",
    "gen_textures.py": ASSETS / "Resources" / "Materials",
}


def run(arguments):
    return subprocess.run([sys.executable, *map(str, arguments)], cwd=ROOT, capture_output=True, text=True)


def decoded(path):
    return subprocess.run(["sox", str(path), "-t", "raw", "-"], capture_output=True, check=True).stdout


def same(written, kept):
    if not kept.is_file():
        return False
    if written.suffix == ".ogg":
        return decoded(written) == decoded(kept)
    return filecmp.cmp(written, kept, shallow=False)


def main():
    failures = []
    for tool in CHECKED:
        result = run([TOOLS / tool, "--check"])
        if result.returncode != 0:
            failures.append(f"{tool} --check: {(result.stdout + result.stderr).strip()}")
    for tool, folder in REWRITTEN.items():
        with tempfile.TemporaryDirectory() as scratch:
            result = run([TOOLS / tool, "--out", scratch])
            if result.returncode != 0:
                failures.append(f"{tool}: {(result.stdout + result.stderr).strip()}")
                continue
            for written in sorted(Path(scratch).rglob("*")):
                kept = folder / written.relative_to(scratch)
                if written.is_file() and not same(written, kept):
                    failures.append(f"{tool}: {kept.relative_to(ROOT)} is not what it writes; run tools/{tool}")
    for failure in failures:
        print(failure, file=sys.stderr)
    if not failures:
        print(f"generated content matches its {len(CHECKED) + len(REWRITTEN)} generators")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
