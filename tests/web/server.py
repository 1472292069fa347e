#!/usr/bin/env python3
"""Serves the browser build over HTTP on this machine, for the web tests and
for a player trying the game from a local build.

    python3 tests/web/server.py build/web [--port N] [--host H] [--gzip] [--isolated]

From Python:

    with Server("build/web", tests="tests") as server:
        page = browser.new_page(server.url)

The folder is served at /, and with `tests` given, that folder at /tests/ as
well, so a page can fetch a scenario from the same origin as itself.
"""
import argparse
import email.utils
import gzip
import http.server
import os
import posixpath
import socketserver
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".css": "text/css; charset=utf-8",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".ogg": "audio/ogg",
    ".wav": "audio/wav",
    ".txt": "text/plain; charset=utf-8",
    ".scenario": "text/plain; charset=utf-8",
    ".map": "application/json",
}

# What is worth compressing; PNG and Ogg already are.
COMPRESSIBLE = {".html", ".js", ".mjs", ".wasm", ".data", ".json", ".webmanifest",
                ".css", ".svg", ".txt", ".scenario", ".map", ".wav"}


class Server:
    """A threaded static server on host:port (port 0 takes a free one).
    gzip: compress what the client accepts compressed, once per file.
    isolated: send the headers that make the page cross-origin isolated,
    which a build with threads needs for SharedArrayBuffer. Off unless
    asked, so a build that needs them without saying so fails here as it
    would on a host that sends none."""

    def __init__(self, root, tests=None, host="127.0.0.1", port=0, gzip=False, isolated=False):
        self.root = os.path.abspath(root)
        self.tests = os.path.abspath(tests) if tests else None
        self.gzip = gzip
        self.isolated = isolated
        self.bytes_sent = 0  # bodies only, as they went over the wire
        self.requests = []  # (path, status, body bytes)
        self._count_lock = threading.Lock()
        self._gzipped = {}  # path -> (mtime, size, compressed bytes)
        self._httpd = _HTTPServer((host, port), _handler_for(self))
        self.host, self.port = self._httpd.server_address[:2]
        self._thread = None

    @property
    def url(self):
        host = f"[{self.host}]" if ":" in self.host else self.host
        return f"http://{host}:{self.port}/"

    def start(self):
        self._thread = threading.Thread(target=self._httpd.serve_forever, name="web-server",
                                        daemon=True)
        self._thread.start()
        return self

    def stop(self):
        if self._thread:
            self._httpd.shutdown()
            self._thread.join(5)
            self._thread = None
        self._httpd.server_close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *_):
        self.stop()

    def reset_counts(self):
        with self._count_lock:
            self.bytes_sent = 0
            self.requests = []

    def local_path(self, url_path):
        """Where url_path points on disk (file or folder), never outside the
        folders served."""
        path = posixpath.normpath(urllib.parse.unquote(url_path.split("?", 1)[0].split("#", 1)[0]))
        base = self.root
        if self.tests and (path == "/tests" or path.startswith("/tests/")):
            base, path = self.tests, path[len("/tests"):]
        names = [name for name in path.split("/") if name and name not in (".", "..")]
        return os.path.join(base, *names)

    def file_for(self, url_path):
        """The file that url_path names, a folder's index.html, or None."""
        full = self.local_path(url_path)
        if os.path.isdir(full):
            full = os.path.join(full, "index.html")
        return full if os.path.isfile(full) else None

    def _count(self, path, status, size):
        with self._count_lock:
            self.bytes_sent += size
            self.requests.append((path, status, size))

    def _compressed(self, full):
        stat = os.stat(full)
        cached = self._gzipped.get(full)
        if cached and cached[:2] == (stat.st_mtime_ns, stat.st_size):
            return cached[2]
        with open(full, "rb") as file:
            data = gzip.compress(file.read(), compresslevel=6, mtime=0)
        self._gzipped[full] = (stat.st_mtime_ns, stat.st_size, data)
        return data


class _HTTPServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        # A browser drops connections it no longer needs (a reload, a
        # closed tab); that is no error of the server's.
        error = sys.exc_info()[1]
        if not isinstance(error, (ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


def _handler_for(server):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self._serve(body=True)

        def do_HEAD(self):
            self._serve(body=False)

        def _serve(self, body):
            # A folder's page needs its address to end in '/', or the
            # addresses in it resolve against the folder above.
            if not self.path.split("?", 1)[0].endswith("/") and \
                    os.path.isdir(server.local_path(self.path)):
                path, _, query = self.path.partition("?")
                self.send_response(301)
                self.send_header("Location", path + "/" + ("?" + query if query else ""))
                self.send_header("Content-Length", "0")
                self.end_headers()
                server._count(self.path, 301, 0)
                return
            full = server.file_for(self.path)
            if full is None:
                message = b"not found\n"
                self.send_response(404)
                self.send_header("Content-Type", "text/plain; charset=utf-8")
                self.send_header("Content-Length", str(len(message)))
                self.end_headers()
                if body:
                    self.wfile.write(message)
                server._count(self.path, 404, len(message) if body else 0)
                return
            # A file the browser already has is answered with "not modified",
            # as any web host does: the offline worker's copy of the files
            # then costs no second download.
            modified = email.utils.formatdate(os.stat(full).st_mtime, usegmt=True)
            if self.headers.get("If-Modified-Since") == modified:
                self.send_response(304)
                self.send_header("Last-Modified", modified)
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                server._count(self.path, 304, 0)
                return
            ext = os.path.splitext(full)[1].lower()
            accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
            squeeze = server.gzip and ext in COMPRESSIBLE and accepts_gzip
            if squeeze:
                data = server._compressed(full)
            else:
                with open(full, "rb") as file:
                    data = file.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Last-Modified", modified)
            if server.gzip:
                self.send_header("Vary", "Accept-Encoding")
            if squeeze:
                self.send_header("Content-Encoding", "gzip")
            if server.isolated:
                self.send_header("Cross-Origin-Opener-Policy", "same-origin")
                self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.end_headers()
            if body:
                self.wfile.write(data)
            server._count(self.path, 200, len(data) if body else 0)

        def log_message(self, *args):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser(description="Serve a folder, such as the browser build, "
                                                 "over HTTP on this machine.")
    parser.add_argument("root", help="the folder to serve at /, e.g. build/web")
    parser.add_argument("--port", type=int, default=0, help="0 (the default) takes a free one")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--tests", help="a folder to serve at /tests/ as well")
    parser.add_argument("--gzip", action="store_true", help="compress what the browser accepts "
                                                            "compressed")
    parser.add_argument("--isolated", action="store_true", help="send the cross-origin isolation "
                                                                "headers a build with threads needs")
    args = parser.parse_args()
    if not os.path.isdir(args.root):
        sys.exit(f"server.py: no folder {args.root}")
    try:
        server = Server(args.root, tests=args.tests, host=args.host, port=args.port,
                        gzip=args.gzip, isolated=args.isolated)
    except OSError as error:
        sys.exit(f"server.py: cannot listen on {args.host}:{args.port}: {error.strerror}")
    print(f"Serving {server.root} at {server.url} (Ctrl+C stops it)", flush=True)
    try:
        server._httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server._httpd.server_close()


if __name__ == "__main__":
    main()
