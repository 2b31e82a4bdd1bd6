"""Frames per second of missions of the built web game in headless Chromium, at a phone's size.

    python3 tests/web/measure_fps.py build/web/site [MISSION ...] [--seconds N]

For each mission (default: every mission the content has a scene for) the page goes straight into it,
the start button is tapped and, after the street has run for three seconds, the game's own frame count
is read over N seconds (default 10). Headless Chromium draws WebGL on the CPU (SwiftShader), so the
numbers compare missions and builds with each other, not with a phone's GPU. Not a test: it prints
one line per mission.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
from web_game_test import HEIGHT, ROOT, WIDTH, Game, Server  # noqa: E402


def missions():
    scenes = os.path.join(ROOT, "assets", "scenes")
    return sorted(name[: -len(".scene.json")] for name in os.listdir(scenes)
                  if "Missions-" in name and name.endswith(".scene.json"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("missions", nargs="*")
    parser.add_argument("--seconds", type=float, default=10)
    options = parser.parse_args()
    server = Server(os.path.abspath(options.site))
    browser = Browser()
    try:
        browser.open_page()
        game = Game(browser)
        game.phone(WIDTH, HEIGHT)
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        for index, mission in enumerate(options.missions or missions()):
            game.open(f"{server.url}?seed=7&mission={mission}")
            if index == 0:
                game.wait_shown("GDPRCanvas", 60, "the consent dialog")
                game.tap("Yes")
            game.until("scene", mission, 60, mission)
            game.wait_shown("/UI InGame/StartMenu/Start", 30, "the start button")
            game.tap("/UI InGame/StartMenu/Start")
            time.sleep(3)
            first = browser.evaluate("Module._stillshot_frame_count()")
            began = time.monotonic()
            time.sleep(options.seconds)
            frames = browser.evaluate("Module._stillshot_frame_count()") - first
            print(f"{mission}: {frames / (time.monotonic() - began):.1f} frames per second", flush=True)
    finally:
        browser.close()
        server.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
