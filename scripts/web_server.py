"""The game's page served on 127.0.0.1: each file as the build left it, or its
.br or .gz copy where the browser takes that encoding, with the page's
Content-Security-Policy. Run by play-web, and by the web tests in a thread.

    web_server.py FOLDER PORT

Fit for one player on one machine, and for the tests: a listen queue that
holds a burst of connections, a bounded number of threads, a connection that
says nothing for IDLE_SECONDS closed, only files inside the folder (no
symbolic link out of it), and every answer, errors too, under the policy.
Deployments serve the same folder with nginx (packaging/nginx/).
"""

import email.utils
import functools
import hashlib
import http.server
import os
import sys
import threading
import urllib.parse

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.json': 'application/json',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
}
# The server's preference among the encodings a browser takes equally.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))
# Scripts and the module from the page's own origin only; nothing from anywhere else. index.html carries the
# same policy for any other server, but for frame-ancestors, which only a header can give.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self'; font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; "
          "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'")
# Sent with every answer, the errors too.
COMMON_HEADERS = (
    ('Content-Security-Policy', POLICY),
    ('X-Content-Type-Options', 'nosniff'),
    ('Referrer-Policy', 'no-referrer'),
    ('Cache-Control', 'no-cache'),
)


def accepted_encodings(header):
    """The encodings an Accept-Encoding header takes, each with its weight: "br;q=0, gzip" takes gzip only."""
    weights = {}
    for item in header.split(','):
        coding, *parameters = [part.strip() for part in item.split(';')]
        if not coding:
            continue
        weight = 1.0
        for parameter in parameters:
            name, _, value = parameter.partition('=')
            if name.strip().lower() == 'q':
                try:
                    weight = float(value)
                except ValueError:
                    weight = 0.0
        weights[coding.lower()] = weight
    return {coding: weights.get(coding, weights.get('*', 0.0)) for coding, _ in ENCODINGS}


def entity_tag(data):
    """A strong validator from the bytes sent, so that a file rewritten within a second is a new one."""
    return '"%s"' % hashlib.sha256(data).hexdigest()[:32]


def tag_matches(header, tag):
    """Whether an If-None-Match header names this tag (weakly compared, as the header is)."""
    tags = [part.strip() for part in header.split(',')]
    return '*' in tags or any(t.removeprefix('W/') == tag for t in tags)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    # A connection that says nothing for this long is closed, and its thread freed.
    timeout = 10
    server_version = 'Vantrel'

    def __init__(self, *args, folder, **kwargs):
        self.folder = folder
        super().__init__(*args, **kwargs)

    def version_string(self):
        return self.server_version

    def log_message(self, *args):
        pass

    def end_headers(self):
        for name, value in COMMON_HEADERS:
            self.send_header(name, value)
        super().end_headers()

    def do_HEAD(self):
        self.respond(body=False)

    def do_GET(self):
        self.respond(body=True)

    def file_of(self, target):
        """The file a request's target names inside the folder, or None."""
        name = urllib.parse.unquote(urllib.parse.urlsplit(target).path)
        if name.endswith('/'):
            name += 'index.html'
        parts = [part for part in name.split('/') if part]
        if '..' in parts or '\0' in name or not TYPES.get(os.path.splitext(name)[1]):
            return None
        return self.inside(os.path.join(self.folder, *parts))

    def inside(self, path):
        """The file at this path, where it is one inside the folder: symbolic links are followed only as far
        as they stay inside."""
        real = os.path.realpath(path)
        if os.path.commonpath([real, self.folder]) != self.folder or not os.path.isfile(real):
            return None
        return real

    def respond(self, body):
        path = self.file_of(self.path)
        if not path:
            self.send_error(404)
            return
        kind = TYPES[os.path.splitext(path)[1]]
        weights = accepted_encodings(self.headers.get('Accept-Encoding', ''))
        encoding = None
        for coding, suffix in sorted(ENCODINGS, key=lambda pair: -weights[pair[0]]):
            copy = self.inside(path + suffix) if weights[coding] > 0 else None
            if copy:
                encoding, path = coding, copy
                break
        with open(path, 'rb') as file:
            modified = int(os.fstat(file.fileno()).st_mtime)
            data = file.read()
        tag = entity_tag(data)
        if self.not_modified(tag, modified):
            self.send_response(304)
            self.headers_of_file(tag, modified)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header('Content-Type', kind)
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(len(data)))
        self.headers_of_file(tag, modified)
        self.end_headers()
        if body:
            self.wfile.write(data)

    def not_modified(self, tag, modified):
        # The tag decides where the browser sends one; the date, to the second, only where it does not.
        match = self.headers.get('If-None-Match')
        if match is not None:
            return tag_matches(match, tag)
        since = self.headers.get('If-Modified-Since')
        if not since:
            return False
        try:
            return modified <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError):
            return False

    def headers_of_file(self, tag, modified):
        self.send_header('ETag', tag)
        self.send_header('Last-Modified', email.utils.formatdate(modified, usegmt=True))
        self.send_header('Vary', 'Accept-Encoding')


class Server(http.server.ThreadingHTTPServer):
    """A thread for each connection, up to `workers` at once; the rest wait in the listen queue."""
    request_queue_size = 128
    workers = 32
    daemon_threads = True

    def __init__(self, *args, **kwargs):
        self.slots = threading.BoundedSemaphore(self.workers)
        self.closing = threading.Event()
        super().__init__(*args, **kwargs)

    def process_request(self, request, client_address):
        while not self.slots.acquire(timeout=0.2):
            if self.closing.is_set():
                self.shutdown_request(request)
                return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.slots.release()

    def shutdown(self):
        self.closing.set()
        super().shutdown()

    def handle_error(self, request, client_address):
        # A browser that goes away in the middle of an answer is no fault of the server's.
        error = sys.exc_info()[1]
        if isinstance(error, (ConnectionError, TimeoutError)):
            return
        print('web_server: %s from %s: %s' % (type(error).__name__, client_address[0], error), file=sys.stderr,
              flush=True)


def make_server(folder, port=0, handler=Handler, server=Server):
    handler = functools.partial(handler, folder=os.path.realpath(folder))
    return server(('127.0.0.1', port), handler)


class ServerThread:
    """The server on a free port, in a thread of this process."""

    def __init__(self, folder, handler=Handler, port=0, server=Server):
        self.httpd = make_server(folder, port, handler, server)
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
