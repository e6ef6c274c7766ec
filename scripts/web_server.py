"""The game's page served on 127.0.0.1: each file as the build left it, or its
.br or .gz copy where the browser takes that encoding, with the page's
Content-Security-Policy. Run by play-web, and by the web tests in a thread.

    web_server.py FOLDER PORT
"""

import email.utils
import functools
import http.server
import os
import sys
import threading

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))
# Scripts and the module from the page's own origin only; nothing from anywhere else. index.html carries the
# same policy for any other server, but for frame-ancestors, which only a header can give.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self'; font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; "
          "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'")


class Handler(http.server.BaseHTTPRequestHandler):
    def __init__(self, *args, folder, **kwargs):
        self.folder = folder
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.respond(body=False)

    def do_GET(self):
        self.respond(body=True)

    def respond(self, body):
        name = self.path.split('?', 1)[0].split('#', 1)[0]
        if name.endswith('/'):
            name += 'index.html'
        parts = [part for part in name.split('/') if part]
        path = os.path.join(self.folder, *parts)
        kind = TYPES.get(os.path.splitext(path)[1])
        if '..' in parts or not kind or not os.path.isfile(path):
            self.send_error(404)
            return
        accepted = [token.split(';', 1)[0].strip() for token in self.headers.get('Accept-Encoding', '').split(',')]
        encoding = None
        for coding, suffix in ENCODINGS:
            if coding in accepted and os.path.isfile(path + suffix):
                encoding, path = coding, path + suffix
                break
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get('If-Modified-Since')
        if since:
            try:
                if modified <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.headers_common(modified)
                    self.end_headers()
                    return
            except (TypeError, ValueError):
                pass
        with open(path, 'rb') as file:
            data = file.read()
        self.send_response(200)
        self.send_header('Content-Type', kind)
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(len(data)))
        self.headers_common(modified)
        self.end_headers()
        if body:
            self.wfile.write(data)

    def headers_common(self, modified):
        self.send_header('Last-Modified', email.utils.formatdate(modified, usegmt=True))
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Content-Security-Policy', POLICY)
        self.send_header('X-Content-Type-Options', 'nosniff')


def make_server(folder, port=0, handler=Handler):
    handler = functools.partial(handler, folder=os.path.abspath(folder))
    return http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)


class ServerThread:
    """The server on a free port, in a thread of this process."""

    def __init__(self, folder, handler=Handler):
        self.httpd = make_server(folder, handler=handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


if __name__ == '__main__':
    server = make_server(sys.argv[1], int(sys.argv[2]))
    print('Vantrel is served at http://127.0.0.1:%d/ (Ctrl+C stops the server)' % server.server_address[1],
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
