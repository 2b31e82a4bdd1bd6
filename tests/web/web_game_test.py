"""Plays the built web game in headless Chromium the way a phone player would, with touch events.

    python3 tests/web/web_game_test.py build/web/site [--screenshots DIR]

The page is served on 127.0.0.1 and opened at a phone's size (844x390 CSS pixels at a pixel ratio of
3). It checks that the first visit downloads under 4 MiB, that the page fills the screen at that ratio and asks for landscape when held upright;
that the game boots, the consent dialog takes a tap, the first mission starts from its start button, a
drag on the aim pad turns the view and a second finger on the fire button fires while the first stays
down (the ammo readout drops); that the answer to the consent dialog is still there after a reload;
and that, with the server gone, the service worker starts the game again. The game's state is read
through the page (Module._stillshot_read). Every wait has a timeout; the last line says
"web: N passed, N failed" and the exit code is 0 only when all passed.
"""

import argparse
import base64
import json
import os
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, DevToolsError  # noqa: E402

WIDTH, HEIGHT, RATIO = 844, 390, 3
MISSION = "0-MainMissions-0"
CONSENT_KEY = "GDPR_Consent"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Server:
    """hosts/web/serve.py on a free port of 127.0.0.1."""

    def __init__(self, site):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "hosts", "web", "serve.py"), site, "--port", "0"],
            stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        if " at " not in line:
            self.stop()
            raise Failure(f"the server did not start: {line!r}")
        self.url = line.rsplit(" at ", 1)[1].strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=10)


class Game:
    """The page and the game in it, seen and touched as a player would."""

    def __init__(self, browser):
        self.browser = browser

    def phone(self, width, height):
        self.browser.send("Emulation.setDeviceMetricsOverride",
                          {"width": width, "height": height, "deviceScaleFactor": RATIO, "mobile": True})

    def leaving(self):
        # The old page answers until the new one replaces it: marked, it cannot pass for the new one.
        self.browser.evaluate("document.body && (document.body.dataset.game = 'left')")

    def open(self, url, timeout=120):
        self.leaving()
        self.browser.send("Page.navigate", {"url": url})
        self.wait_started(timeout)

    def reload(self, timeout=120):
        self.leaving()
        self.browser.send("Page.reload", {"ignoreCache": False})
        self.wait_started(timeout)

    def wait_started(self, timeout):
        self.browser.wait_for("document.readyState === 'complete' && !!document.body && "
                              "document.body.dataset.game !== undefined && document.body.dataset.game !== 'left'",
                              timeout, "the game to start")
        state = self.browser.evaluate("document.body.dataset.game")
        failed = self.browser.evaluate("document.getElementById('failed').textContent")
        check(state == "started", f"the game did not start: {failed}")

    def ask(self, function, argument):
        text = self.browser.evaluate(
            f"Module.UTF8ToString(Module.ccall('stillshot_{function}', 'number', ['string'], "
            f"[{json.dumps(argument)}]))")
        return json.loads(text)

    def read(self, target):
        answer = self.ask("read", target)
        if "error" in answer:
            raise Failure(f"{target} cannot be read: {answer['error']}")
        return answer["value"]

    def until(self, target, expected, timeout, what):
        deadline = time.monotonic() + timeout
        found = None
        while time.monotonic() < deadline:
            answer = self.ask("read", target)
            found = answer.get("value", answer.get("error"))
            if found == expected:
                return
            time.sleep(0.2)
        raise Failure(f"timed out after {timeout} s waiting for {what}: {target} is {found!r}")

    def shown(self, path):
        """Whether the object is active in the scene; an object that is gone is not shown."""
        return self.ask("read", f"{json.dumps(path)}:GameObject.activeInHierarchy").get("value") is True

    def wait_shown(self, path, timeout, what):
        deadline = time.monotonic() + timeout
        while not self.shown(path):
            if time.monotonic() > deadline:
                raise Failure(f"timed out after {timeout} s waiting for {what} ({path})")
            time.sleep(0.2)

    def point(self, path):
        answer = self.ask("touch_point", path)
        check("x" in answer, f"{path} cannot be touched: {answer.get('error')}")
        return answer["x"], answer["y"]

    def touch(self, kind, fingers):
        """Sends one touch event; `fingers` maps each finger id to its (x, y) in CSS pixels."""
        self.browser.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": finger} for finger, (x, y) in fingers.items()]})

    def tap(self, path):
        self.touch("touchStart", {1: self.point(path)})
        time.sleep(0.1)
        self.touch("touchEnd", {})
        time.sleep(0.2)

    def page_errors(self):
        """The page's uncaught errors and console errors since the last call."""
        errors = []
        while not self.browser.events.empty():
            event = self.browser.events.get()
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                errors.append(details.get("exception", {}).get("description") or details.get("text"))
            elif method == "Runtime.consoleAPICalled" and params.get("type") == "error":
                errors.append(" ".join(str(a.get("value", a.get("description"))) for a in params["args"]))
        return errors

    def screenshot(self, path):
        data = self.browser.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))


def first_visit_downloads_under_four_megabytes(game):
    # What the page fetched over the network, as sent (compressed), before the service worker had it.
    sizes = game.browser.evaluate(
        "Object.fromEntries(performance.getEntriesByType('navigation').concat("
        "performance.getEntriesByType('resource')).map((e) => [e.name.split('?')[0].split('/').pop() || 'index.html', "
        "e.encodedBodySize]))")
    total = sum(sizes.values())
    print(f"downloaded {total / 1048576:.2f} MiB: " +
          ", ".join(f"{name} {size / 1024:.0f} KiB" for name, size in sorted(sizes.items())), flush=True)
    for name in ("stillshot.js", "stillshot.wasm", "stillshot.data"):
        check(sizes.get(name, 0) > 0, f"{name} was not downloaded")
    check(total < 4 * 1024 * 1024, f"the first visit downloads {total} bytes, 4 MiB or more")


def page_fills_the_phone_screen_and_asks_for_landscape_when_upright(game):
    size = game.browser.evaluate("[Module.canvas.width, Module.canvas.height]")
    check(size == [WIDTH * RATIO, HEIGHT * RATIO], f"the canvas draws {size}, not the screen's pixels")
    hint = "getComputedStyle(document.getElementById('turn')).display"
    check(game.browser.evaluate(hint) == "none", "the portrait hint shows in landscape")
    game.phone(HEIGHT, WIDTH)
    game.browser.wait_for(f"{hint} === 'flex'", 10, "the portrait hint")
    game.browser.wait_for(f"Module.canvas.width === {HEIGHT * RATIO}", 10, "the canvas to follow the turn")
    game.phone(WIDTH, HEIGHT)
    game.browser.wait_for(f"{hint} === 'none' && Module.canvas.width === {WIDTH * RATIO}", 10,
                          "the canvas to turn back")
    check(game.browser.evaluate("window.scrollX === 0 && window.scrollY === 0"), "the page scrolled")


def consent_takes_a_tap(game):
    game.wait_shown("GDPRCanvas", 60, "the consent dialog")
    check(game.read(f"pref:{CONSENT_KEY}") is None, "a fresh profile already holds a consent answer")
    game.tap("Yes")
    game.until(f"pref:{CONSENT_KEY}", "True", 30, "the consent answer to be stored")
    check(not game.shown("GDPRCanvas"), "the consent dialog stayed")


def first_mission_aims_with_a_drag_and_fires_with_a_second_finger(game, screenshots):
    game.until("scene", MISSION, 60, "the first mission")
    game.wait_shown("/UI InGame/StartMenu/Start", 30, "the start button")
    game.tap("/UI InGame/StartMenu/Start")
    game.until("GameController.isPaused", False, 30, "the mission to start")
    check(game.read("/PlayerRig/ScopeCanvas/AmmoNumber:Text.text") == "1/5", "the rifle is not loaded")
    camera = "/PlayerRig/Player/FPSCamera:Transform.eulerAngles"
    before = game.read(camera)

    # One finger drags across the aim pad to the right and stays down.
    start = (WIDTH * 0.35, HEIGHT * 0.5)
    game.touch("touchStart", {1: start})
    for step in range(1, 21):
        game.touch("touchMove", {1: (start[0] + 6 * step, start[1])})
        time.sleep(0.03)
    held = (start[0] + 120, start[1])
    # The frames that take the moves may come a little later on a loaded machine.
    deadline = time.monotonic() + 10
    turned = 0.0
    while turned <= 2 and time.monotonic() < deadline:
        time.sleep(0.2)
        turned = (game.read(camera)[1] - before[1] + 180) % 360 - 180
    check(turned > 2, f"a drag of 120 pixels to the right turned the view by {turned:.2f} degrees")
    if screenshots:
        game.screenshot(os.path.join(screenshots, "web-mission.png"))

    # A second finger taps the fire button while the first is still on the aim pad.
    fire = game.point("/PlayerRig/ScopeCanvas/ButtonShoot")
    game.touch("touchStart", {1: held, 2: fire})
    time.sleep(0.15)
    game.touch("touchEnd", {1: held})
    game.touch("touchEnd", {})
    game.until("/PlayerRig/ScopeCanvas/AmmoNumber:Text.text", "0/5", 30, "the shot to leave the rifle")


def saved_game_survives_a_reload(game):
    game.browser.wait_for("Module.stillshotStored > 0", 30, "the saved game to reach IndexedDB")
    game.reload()
    game.until("scene", MISSION, 60, "the first mission after the reload")
    check(game.read(f"pref:{CONSENT_KEY}") == "True", "the consent answer was lost in the reload")
    check(not game.shown("GDPRCanvas"), "the consent dialog asked again after the reload")


def service_worker_starts_the_game_without_the_server(game, server):
    game.browser.wait_for("navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)", 30,
                          "the service worker to take the page")
    server.stop()
    game.reload()
    game.until("scene", MISSION, 60, "the first mission with no server")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", help="the built site (build/web/site)")
    parser.add_argument("--screenshots", help="also write the main menu and a mission in play here")
    options = parser.parse_args()
    site = os.path.abspath(options.site)

    passed = failed = 0
    server = Server(site)
    browser = Browser()
    try:
        browser.open_page()
        game = Game(browser)
        game.phone(WIDTH, HEIGHT)
        browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        game.open(f"{server.url}?seed=7&mission={MISSION}")
        steps = [
            ("the first visit downloads under 4 MiB", lambda: first_visit_downloads_under_four_megabytes(game)),
            ("the page fills the phone's screen and asks for landscape when upright",
             lambda: page_fills_the_phone_screen_and_asks_for_landscape_when_upright(game)),
            ("the consent dialog takes a tap", lambda: consent_takes_a_tap(game)),
            ("the first mission aims with a drag and fires with a second finger",
             lambda: first_mission_aims_with_a_drag_and_fires_with_a_second_finger(game, options.screenshots)),
            ("the saved game survives a reload", lambda: saved_game_survives_a_reload(game)),
            ("the service worker starts the game without the server",
             lambda: service_worker_starts_the_game_without_the_server(game, server)),
        ]
        # Each step plays on from the one before: after a failure the rest cannot be judged.
        for name, step in steps:
            try:
                step()
                errors = game.page_errors()
                check(not errors, "the page reported errors: " + " | ".join(errors))
                passed += 1
                print(f"passed: {name}", flush=True)
            except (Failure, DevToolsError) as error:
                failed += 1
                print(f"FAILED: {name}: {error}", flush=True)
                break
        failed += len(steps) - passed - failed
        if options.screenshots and failed == 0:
            # The main menu as a returning player sees it (the consent answered), from the stored game.
            game.open(f"{server.url}?seed=7")
            game.until("scene", "MainMenu", 60, "the main menu")
            time.sleep(1.5)
            game.screenshot(os.path.join(options.screenshots, "web-main-menu.png"))
    except (Failure, DevToolsError) as error:
        failed += 1
        print(f"FAILED: the game could not be opened: {error}", flush=True)
        traceback.print_exc()
    finally:
        browser.close()
        server.stop()
    print(f"web: {passed} passed, {failed} failed", flush=True)
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
