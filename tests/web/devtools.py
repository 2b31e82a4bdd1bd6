"""A small Chrome DevTools protocol client over --remote-debugging-pipe, on Python's standard library.

The browser reads commands on its file descriptor 3 and writes answers and events on 4, each message
JSON closed by a NUL byte. Every wait has a timeout, so a browser that hangs fails the caller with a
clear message instead of holding it up.
"""

import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time


class DevToolsError(RuntimeError):
    pass


def find_chromium():
    """The browser to drive: $STILLSHOT_CHROMIUM, else chromium (or chromium-browser) on PATH."""
    for name in (os.environ.get("STILLSHOT_CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise DevToolsError("no chromium found: install Debian's chromium package or set STILLSHOT_CHROMIUM")


class Browser:
    """A headless Chromium with a fresh profile, driven through one page's session."""

    def __init__(self, chromium=None, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="stillshot-chromium-")
        flags = [
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            # WebGL 2 on the CPU: headless Chromium without a GPU draws with SwiftShader only when asked.
            "--enable-unsafe-swiftshader",
            "--remote-debugging-pipe",
            f"--user-data-dir={self.profile}",
            *extra_flags,
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            # Chromium refuses to start as root with its sandbox; users are not root.
            flags.append("--no-sandbox")
        # The shell hands the browser our pipes as its descriptors 3 and 4.
        self.process = subprocess.Popen(
            ["bash", "-c", 'exec "$0" "$@" 3<&0 4>&1 0</dev/null 1>&2', chromium or find_chromium(), *flags,
             "about:blank"],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL if not os.environ.get("STILLSHOT_BROWSER_LOG") else None,
        )
        self.next_id = 0
        self.waiting = {}
        self.events = queue.Queue()
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self.read_messages, daemon=True)
        self.reader.start()
        self.session = None

    def read_messages(self):
        pending = b""
        while True:
            chunk = self.process.stdout.read1(65536)
            if not chunk:
                break
            pending += chunk
            while b"\0" in pending:
                message, pending = pending.split(b"\0", 1)
                data = json.loads(message)
                if "id" in data:
                    with self.lock:
                        answer = self.waiting.pop(data["id"], None)
                    if answer is not None:
                        answer.put(data)
                else:
                    self.events.put(data)
        with self.lock:
            for answer in self.waiting.values():
                answer.put({"error": {"message": "the browser closed"}})
            self.waiting.clear()

    def send(self, method, params=None, session=True, timeout=30):
        """Sends a command and waits for its answer; raises DevToolsError on an error or a timeout."""
        with self.lock:
            self.next_id += 1
            ident = self.next_id
            answer = queue.Queue()
            self.waiting[ident] = answer
        message = {"id": ident, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        try:
            self.process.stdin.write(json.dumps(message).encode() + b"\0")
            self.process.stdin.flush()
        except BrokenPipeError as error:
            raise DevToolsError(f"{method}: the browser is gone") from error
        try:
            data = answer.get(timeout=timeout)
        except queue.Empty as error:
            raise DevToolsError(f"{method}: no answer within {timeout} s") from error
        if "error" in data:
            raise DevToolsError(f"{method}: {data['error'].get('message')}")
        return data.get("result", {})

    def open_page(self, timeout=30):
        """Opens a new page and drives it from now on."""
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False, timeout=timeout)
        attached = self.send("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True},
                             session=False, timeout=timeout)
        self.session = attached["sessionId"]
        self.send("Page.enable")
        self.send("Runtime.enable")

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression in the page (promises are awaited)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise DevToolsError(f"the page threw: {text}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout, what):
        """Polls a JavaScript expression until it is true; raises with `what` when time runs out."""
        deadline = time.monotonic() + timeout
        last = ""
        while time.monotonic() < deadline:
            try:
                if self.evaluate(expression, timeout=max(1, min(30, deadline - time.monotonic()))):
                    return
            except DevToolsError as error:
                # A page in the middle of loading has no context to evaluate in yet.
                last = f" (last: {error})"
            time.sleep(0.2)
        raise DevToolsError(f"timed out after {timeout} s waiting for {what}{last}")

    def close(self):
        try:
            if self.process.poll() is None:
                try:
                    self.send("Browser.close", session=False, timeout=5)
                except DevToolsError:
                    pass
                try:
                    self.process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait(timeout=10)
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
