"""Serves the built web game (build/web/site) over HTTP: python3 serve.py SITE [--host H] [--port P].

Every file goes out compressed with gzip when the browser takes it (as any web server would send the
game), with the types browsers insist on for WebAssembly and manifests. Nothing outside SITE is
served. Prints "Serving SITE at http://HOST:PORT/" once it listens, then serves until stopped.
"""

import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
}


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = ""
    compressed = {}
    lock = threading.Lock()

    def log_message(self, format, *args):
        if os.environ.get("STILLSHOT_SERVE_LOG"):
            super().log_message(format, *args)

    def body_of(self, path):
        """The file's bytes and their gzip form, read once per change of the file."""
        stamp = os.stat(path).st_mtime_ns
        with self.lock:
            kept = self.compressed.get(path)
            if kept and kept[0] == stamp:
                return kept[1], kept[2]
        with open(path, "rb") as source:
            raw = source.read()
        packed = gzip.compress(raw, compresslevel=9)
        with self.lock:
            self.compressed[path] = (stamp, raw, packed)
        return raw, packed

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        if name.endswith("/"):
            name += "index.html"
        path = os.path.realpath(os.path.join(self.site, name.lstrip("/")))
        if not path.startswith(self.site + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        raw, packed = self.body_of(path)
        gzipped = "gzip" in self.headers.get("Accept-Encoding", "")
        body = packed if gzipped else raw
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        # The service worker keeps the game for offline play; the server always answers afresh.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if send_body:
            self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description="Serve the built web game.")
    parser.add_argument("site", help="the folder with index.html and stillshot.js (build/web/site)")
    parser.add_argument("--host", default="127.0.0.1", help="the address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8080, help="the port to listen on (default 8080; 0 picks one)")
    options = parser.parse_args()
    site = os.path.realpath(options.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        print(f"{site} holds no built game: run ./x web first", file=sys.stderr)
        return 1
    SiteHandler.site = site
    server = http.server.ThreadingHTTPServer((options.host, options.port), SiteHandler)
    host, port = server.server_address[:2]
    print(f"Serving {site} at http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
