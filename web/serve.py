#!/usr/bin/env python3
"""Serves the browser build: a small static server that gzips what it sends, as a web host would."""
import argparse
import gzip
import http.server
import os
import socket
import sys

CACHE = {}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
                      '.html': 'text/html; charset=utf-8'}

    def end_headers(self):
        # A rebuilt game must reach the next reload.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path.split('?', 1)[0])
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if 'gzip' not in self.headers.get('Accept-Encoding', '') or not os.path.isfile(path):
            return super().do_GET()
        stat = os.stat(path)
        key = (path, stat.st_mtime_ns, stat.st_size)
        if key not in CACHE:
            with open(path, 'rb') as f:
                CACHE[key] = gzip.compress(f.read(), 6)
        body = CACHE[key]
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def addresses():
    out = []
    try:
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
            s.connect(('192.0.2.1', 9))  # no packet is sent: this only picks the outgoing interface
            out.append(s.getsockname()[0])
    except OSError:
        pass
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('folder')
    ap.add_argument('--port', type=int, default=8080, help='0 picks a free port')
    ap.add_argument('--bind', default='0.0.0.0')
    ap.add_argument('--quiet', action='store_true')
    a = ap.parse_args()
    os.chdir(a.folder)
    server = http.server.ThreadingHTTPServer((a.bind, a.port), Handler)
    server.quiet = a.quiet
    port = server.server_address[1]
    print(f'Serving {os.getcwd()} on port {port}', flush=True)
    print(f'  on this machine:        http://localhost:{port}/', flush=True)
    for ip in addresses():
        print(f'  from a phone (same network): http://{ip}:{port}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    sys.exit(main())
