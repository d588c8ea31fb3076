#!/usr/bin/env python3
"""Serves the browser build's site on loopback with the headers it needs.

The page uses threads, which browsers allow only to cross-origin isolated
pages (COOP/COEP); --plain leaves those headers out, as a plain static host
would. Answers are gzip-compressed when the browser accepts it, as a real
server would send them, and carry an ETag: the browser asks again each time
(no-cache) and gets "304 Not Modified" for what it has. With --game-server URL, POSTs under
/server/ are forwarded there, so the page reaches a local game server from
its own origin.
"""
import argparse
import gzip
import http.server
import os
import sys
import urllib.error
import urllib.request

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
         ".data": "application/octet-stream", ".png": "image/png",
         ".webmanifest": "application/manifest+json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    game_server = None
    isolated = True
    compressed = {}  # (path, mtime) -> gzip bytes

    def log_message(self, fmt, *args):
        if os.environ.get("XQ_SERVE_LOG"):
            super().log_message(fmt, *args)

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return
        stat = os.stat(path)
        etag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
        if etag in self.headers.get("If-None-Match", ""):
            self.send_response(304)
            self.send_header("ETag", etag)
            self.end_headers()
            return
        body = self.body_of(path)
        self.send_response(200)
        self.send_header("ETag", etag)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if "gzip" in self.headers.get("Accept-Encoding", ""):
            body = self.gzipped(path, body)
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    @staticmethod
    def body_of(path):
        with open(path, "rb") as f:
            return f.read()

    def gzipped(self, path, body):
        key = (path, os.stat(path).st_mtime_ns)
        if key not in self.compressed:
            self.compressed[key] = gzip.compress(body, 6)
        return self.compressed[key]

    def do_POST(self):
        if not self.game_server or not self.path.startswith("/server/"):
            self.send_error(404)
            return
        length = int(self.headers.get("Content-Length", "0"))
        request = urllib.request.Request(self.game_server + self.path[len("/server/"):],
                                         data=self.rfile.read(length), method="POST",
                                         headers={"Content-Type": self.headers.get("Content-Type", "")})
        try:
            with urllib.request.urlopen(request, timeout=15) as answer:
                status, body = answer.status, answer.read()
        except urllib.error.HTTPError as error:
            status, body = error.code, error.read()
        except OSError:
            self.send_error(502)
            return
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="the site of the browser build (build-web/site)")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--game-server", help="base address POSTs under /server/ go to")
    parser.add_argument("--plain", action="store_true", help="without the cross-origin isolation headers")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve: no index.html in {args.folder} (run make web)")
    Handler.isolated = not args.plain
    Handler.game_server = args.game_server.rstrip("/") + "/" if args.game_server else None
    handler = lambda *a, **k: Handler(*a, directory=args.folder, **k)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
