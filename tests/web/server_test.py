"""play-web's server against the faults a static server can have: a listen
queue too short for a burst, connections that never time out, a thread for
every silent client, symbolic links out of the site, an encoding the browser
refused, a file rewritten within the second answered as unchanged, errors
without the page's headers, a traceback when a browser goes away, and its
Python in the banner. Each test starts its servers on 127.0.0.1 and ends them."""

import http.client
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts')
sys.path.insert(0, SCRIPTS)
import web_server  # noqa: E402

PYTHON = '/usr/bin/python3'
BOUND_SECONDS = 20
PAGE = b'<!DOCTYPE html><title>t</title>' + b'<p>page</p>' * 40


def ask(port, target, headers=None, method='GET'):
    """One request to the server on 127.0.0.1: its answer's status, headers (by lower-case name) and body."""
    connection = http.client.HTTPConnection('127.0.0.1', port, timeout=BOUND_SECONDS)
    try:
        connection.request(method, target, headers=headers or {})
        answer = connection.getresponse()
        return answer.status, {k.lower(): v for k, v in answer.getheaders()}, answer.read()
    finally:
        connection.close()


def make_site(folder, module_bytes=1024):
    """A small site: a page with its .br and .gz copies, a style sheet, and a module of the given size."""
    os.makedirs(os.path.join(folder, 'fonts'))
    with open(os.path.join(folder, 'index.html'), 'wb') as file:
        file.write(PAGE)
    for suffix, content in (('.br', b'brotli bytes'), ('.gz', b'gzip bytes')):
        with open(os.path.join(folder, 'index.html' + suffix), 'wb') as file:
            file.write(content)
    with open(os.path.join(folder, 'vantrel.css'), 'wb') as file:
        file.write(b'body { color: red; }\n')
    with open(os.path.join(folder, 'vantrel.wasm'), 'wb') as file:
        file.write(os.urandom(module_bytes))


class Site(unittest.TestCase):
    handler = web_server.Handler
    server_class = web_server.Server

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix='vantrel-server-')
        self.site = os.path.join(self.work, 'site')
        make_site(self.site)
        self.server = web_server.ServerThread(self.site, self.handler, server=self.server_class)
        self.port = self.server.httpd.server_address[1]
        self.addCleanup(shutil.rmtree, self.work, True)
        self.addCleanup(self.server.close)

    def get(self, target, headers=None, method='GET'):
        return ask(self.port, target, headers, method)

    def raw(self, request):
        """Sends the bytes as they are and reads the answer's status line and headers."""
        with socket.create_connection(('127.0.0.1', self.port), timeout=BOUND_SECONDS) as connection:
            connection.sendall(request)
            answer = b''
            while b'\r\n\r\n' not in answer:
                chunk = connection.recv(65536)
                if not chunk:
                    break
                answer += chunk
        head = answer.split(b'\r\n\r\n', 1)[0].decode('latin-1').split('\r\n')
        headers = {}
        for line in head[1:]:
            name, _, value = line.partition(':')
            headers[name.strip().lower()] = value.strip()
        return int(head[0].split()[1]), headers


class Answers(Site):
    def test_the_encoding_the_browser_takes(self):
        cases = (
            ('br;q=0, gzip', 'gzip'),
            ('br; q=0 , gzip;q=1', 'gzip'),
            ('gzip;q=0, br', 'br'),
            ('gzip, deflate, br', 'br'),
            ('gzip;q=0.8, br;q=0.2', 'gzip'),
            ('BR', 'br'),
            ('*', 'br'),
            ('*;q=0, gzip', 'gzip'),
            ('br;q=0, gzip;q=0', None),
            ('br;q=0.000', None),
            ('identity', None),
            ('', None),
        )
        for header, expected in cases:
            with self.subTest(accept=header):
                status, headers, body = self.get('/index.html', {'Accept-Encoding': header})
                self.assertEqual(status, 200)
                self.assertEqual(headers.get('content-encoding'), expected)
                self.assertEqual(body, {'br': b'brotli bytes', 'gzip': b'gzip bytes', None: PAGE}[expected])
                self.assertEqual(headers['vary'], 'Accept-Encoding')

    def test_a_file_rewritten_within_the_second_is_sent_again(self):
        path = os.path.join(self.site, 'vantrel.css')
        status, headers, body = self.get('/vantrel.css')
        self.assertEqual(status, 200)
        tag = headers['etag']
        self.assertRegex(tag, r'^"[0-9a-f]{16,}"$')
        revalidate = {'If-None-Match': tag, 'If-Modified-Since': headers['last-modified']}
        status, headers, body = self.get('/vantrel.css', revalidate)
        self.assertEqual((status, body, headers['etag']), (304, b'', tag))

        # Rewritten with the same size and, to the second, the same time.
        stamp = os.stat(path).st_mtime
        with open(path, 'wb') as file:
            file.write(b'body { color: #00f; }')
        os.utime(path, (stamp, stamp))
        status, headers, body = self.get('/vantrel.css', revalidate)
        self.assertEqual((status, body), (200, b'body { color: #00f; }'))
        self.assertNotEqual(headers['etag'], tag)
        self.assertEqual(self.get('/vantrel.css', {'If-None-Match': headers['etag']})[0], 304)
        # Each encoding its own tag, as each is its own bytes.
        tags = {self.get('/index.html', {'Accept-Encoding': coding})[1]['etag'] for coding in ('br', 'gzip', '')}
        self.assertEqual(len(tags), 3)

    def test_no_symbolic_link_out_of_the_site(self):
        outside = os.path.join(self.work, 'secret.txt')
        with open(outside, 'w', encoding='utf-8') as file:
            file.write('not for the page\n')
        os.makedirs(os.path.join(self.work, 'elsewhere'))
        shutil.copy(outside, os.path.join(self.work, 'elsewhere', 'notes.txt'))
        os.symlink(outside, os.path.join(self.site, 'secret.txt'))
        os.symlink('/etc/passwd', os.path.join(self.site, 'passwd.txt'))
        os.symlink(os.path.join(self.work, 'elsewhere'), os.path.join(self.site, 'pictures'))
        os.symlink('index.html', os.path.join(self.site, 'start.html'))
        for target in ('/secret.txt', '/passwd.txt', '/pictures/notes.txt', '/../secret.txt', '/%2e%2e/secret.txt',
                       '/fonts/..%2f..%2fsecret.txt', '/index.html%00.txt'):
            with self.subTest(target=target):
                status, _, body = self.get(target)
                self.assertEqual(status, 404)
                self.assertNotIn(b'not for the page', body)
                self.assertNotIn(b'root:', body)
        # A link that stays inside is followed.
        self.assertEqual(self.get('/start.html')[2], PAGE)

    def test_every_answer_under_the_policy(self):
        answers = (
            ('a missing file', 404, self.get('/missing.html')[:2]),
            ('a file of no type the page has', 404, self.get('/index.html.br')[:2]),
            ('an address too long', 414, self.raw(b'GET /' + b'a' * 70000 + b' HTTP/1.1\r\nHost: x\r\n\r\n')),
            ('too many headers', 431,
             self.raw(b'GET / HTTP/1.1\r\n' + b''.join(b'X-%d: 1\r\n' % n for n in range(120)) + b'\r\n')),
            ('a form sent', 501, self.get('/', method='POST')[:2]),
            ('a method of no one\'s', 501, self.raw(b'BREW / HTTP/1.1\r\nHost: x\r\n\r\n')),
            ('the page', 200, self.get('/')[:2]),
            ('the page unchanged', 304, self.get('/', {'If-None-Match': self.get('/')[1]['etag']})[:2]),
        )
        for what, expected, (status, headers) in answers:
            with self.subTest(answer=what):
                self.assertEqual(status, expected)
                self.assertEqual(headers.get('content-security-policy'), web_server.POLICY)
                self.assertEqual(headers.get('x-content-type-options'), 'nosniff')
                self.assertEqual(headers.get('cache-control'), 'no-cache')
                self.assertEqual(headers.get('server'), 'Vantrel')


class Quick(web_server.Handler):
    timeout = 1


class Few(web_server.Server):
    workers = 4


class SilentClients(Site):
    handler = Quick
    server_class = Few

    def test_idle_connections_closed_and_threads_bounded(self):
        before = threading.active_count()
        silent = []
        try:
            for _ in range(20):
                silent.append(socket.create_connection(('127.0.0.1', self.port), timeout=BOUND_SECONDS))
            # Those the server has taken hold a thread each, up to its bound; the rest wait their turn.
            time.sleep(0.5)
            self.assertLessEqual(threading.active_count() - before, Few.workers)
            # Each is closed once it has been silent for the timeout, and a page still comes through.
            status, _, body = self.get('/index.html')
            self.assertEqual((status, body), (200, PAGE))
            started = time.monotonic()
            for connection in silent:
                connection.settimeout(max(0.1, BOUND_SECONDS - (time.monotonic() - started)))
                self.assertEqual(connection.recv(1), b'')
        finally:
            for connection in silent:
                connection.close()
        self.assertLessEqual(threading.active_count() - before, Few.workers)

    def test_a_connection_kept_open_between_requests_is_closed_when_idle(self):
        with socket.create_connection(('127.0.0.1', self.port), timeout=BOUND_SECONDS) as connection:
            connection.sendall(b'GET /vantrel.css HTTP/1.1\r\nHost: x\r\n\r\n')
            answer = b''
            while not answer.endswith(b'body { color: red; }\n'):
                answer += connection.recv(4096)
            self.assertTrue(answer.startswith(b'HTTP/1.1 200'))
            self.assertEqual(connection.recv(1), b'')


class PlayWeb(unittest.TestCase):
    """The script as play-web runs it, in a process of its own."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix='vantrel-server-')
        self.addCleanup(shutil.rmtree, self.work, True)
        site = os.path.join(self.work, 'site')
        # Larger than what the loopback's buffers hold, so that a browser gone mid-answer cuts it off.
        make_site(site, 32 * 1024 * 1024)
        self.process = subprocess.Popen([PYTHON, os.path.join(SCRIPTS, 'web_server.py'), site, '0'],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(self.stop)
        line = self.process.stdout.readline()
        self.port = int(re.search(r'http://127\.0\.0\.1:(\d+)/', line).group(1))

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(BOUND_SECONDS)
        self.process.stdout.close()
        self.process.stderr.close()

    def test_a_real_listen_queue(self):
        listening = subprocess.run(['ss', '-Hltn', 'sport = :%d' % self.port], capture_output=True, text=True,
                                   check=True).stdout.split()
        # For a listening socket, ss gives the queue's length as its Send-Q; the kernel caps it at somaxconn.
        with open('/proc/sys/net/core/somaxconn', encoding='ascii') as file:
            cap = int(file.read())
        self.assertGreaterEqual(int(listening[2]), min(128, cap))
        # A burst of connections is taken without a refusal, each answered.
        connections = [socket.create_connection(('127.0.0.1', self.port), timeout=BOUND_SECONDS)
                       for _ in range(150)]
        try:
            for connection in connections:
                connection.sendall(b'HEAD /vantrel.css HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n')
            for connection in connections:
                self.assertTrue(connection.recv(12).startswith(b'HTTP/1.1 200'))
        finally:
            for connection in connections:
                connection.close()

    def test_a_browser_gone_mid_answer_leaves_no_traceback(self):
        for _ in range(5):
            connection = socket.create_connection(('127.0.0.1', self.port), timeout=BOUND_SECONDS)
            connection.sendall(b'GET /vantrel.wasm HTTP/1.1\r\nHost: x\r\n\r\n')
            connection.recv(1024)
            # Closed with a reset, in the middle of the answer.
            connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
            connection.close()
        # The server goes on, and says nothing of it.
        connection = http.client.HTTPConnection('127.0.0.1', self.port, timeout=BOUND_SECONDS)
        connection.request('GET', '/vantrel.css')
        answer = connection.getresponse()
        self.assertEqual(answer.status, 200)
        self.assertNotIn('python', answer.getheader('Server').lower())
        self.assertEqual(answer.getheader('Server'), 'Vantrel')
        connection.close()
        self.process.terminate()
        self.process.wait(BOUND_SECONDS)
        self.assertEqual(self.process.stderr.read(), '')


if __name__ == '__main__':
    unittest.main()
