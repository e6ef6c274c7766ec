"""The page as it is deployed: served by Debian's nginx with the configuration
in packaging/nginx/, started on a free port of 127.0.0.1 for the test. The
headers of every kind of answer, a whole game under the policy, and playing
offline after one visit."""

import os
import pwd
import shutil
import socket
import subprocess
import tempfile
import time
import types
import unittest

from offline_test import Offline
from policy_test import Policy
from server_test import ask
import web_server  # the scripts folder is on the path once the page's harness is imported

CONFIGURATION = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'packaging', 'nginx',
                             'vantrel.conf')
BOUND_SECONDS = 15

MAIN = """
{user}
daemon off;
pid {work}/nginx.pid;
error_log {work}/error.log warn;
events {{ worker_connections 256; }}
http {{
    access_log off;
    client_body_temp_path {work}/body;
    proxy_temp_path {work}/proxy;
    fastcgi_temp_path {work}/fastcgi;
    uwsgi_temp_path {work}/uwsgi;
    scgi_temp_path {work}/scgi;
    server {{
        listen 127.0.0.1:{port};
        root {site};
        include {configuration};
    }}
}}
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


class NginxServer:
    """nginx serving the folder, in the same shape as play-web's server in a thread."""

    def __init__(self, folder, _handler=None, port=0):
        self.work = tempfile.mkdtemp(prefix='vantrel-nginx-')
        # As root, nginx's workers would read the site as nobody, who may not enter a private folder.
        user = 'user %s;' % pwd.getpwuid(os.getuid()).pw_name if os.getuid() == 0 else ''
        for attempt in range(3):
            chosen = port or free_port()
            path = os.path.join(self.work, 'nginx.conf')
            with open(path, 'w', encoding='utf-8') as file:
                file.write(MAIN.format(user=user, work=self.work, port=chosen,
                                       site=os.path.realpath(folder), configuration=os.path.realpath(CONFIGURATION)))
            self.process = subprocess.Popen(['/usr/sbin/nginx', '-p', self.work, '-c', path],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            if self.wait_until_listening(chosen):
                break
            self.process.wait(BOUND_SECONDS)
            if port or attempt == 2:
                raise RuntimeError('nginx did not start: ' + self.process.stderr.read().decode())
        self.httpd = types.SimpleNamespace(server_address=('127.0.0.1', chosen))
        self.url = 'http://127.0.0.1:%d/' % chosen

    def wait_until_listening(self, port):
        deadline = time.monotonic() + BOUND_SECONDS
        while time.monotonic() < deadline and self.process.poll() is None:
            try:
                socket.create_connection(('127.0.0.1', port), timeout=1).close()
                return True
            except OSError:
                time.sleep(0.05)
        return False

    def close(self):
        self.process.terminate()
        self.process.wait(BOUND_SECONDS)
        self.process.stderr.close()
        shutil.rmtree(self.work, ignore_errors=True)


class NginxPolicy(Policy):
    server_type = NginxServer
    # The page's own policy under another server is Policy's; here it is nginx's header.
    test_served_by_any_static_server_with_the_page_s_own = None

    def get(self, target, headers=None, method='GET'):
        return ask(self.server.httpd.server_address[1], target, headers, method)

    def test_the_headers_of_every_answer(self):
        with open(os.path.join(self.site, 'vantrel.wasm'), 'rb') as file:
            module = file.read()
        for what, target, headers, status, encoding, body in (
                ('the module, of all', '/vantrel.wasm', {'Accept-Encoding': 'gzip, deflate, br'}, 200, 'gzip', None),
                ('the module, gzip', '/vantrel.wasm', {'Accept-Encoding': 'gzip'}, 200, 'gzip', None),
                ('the module as it is', '/vantrel.wasm', {}, 200, None, module),
                ('the page', '/', {'Accept-Encoding': 'gzip'}, 200, 'gzip', None),
                ('the page, brotli only', '/', {'Accept-Encoding': 'br'}, 200, None, None),
                ('the worker', '/service-worker.js', {'Accept-Encoding': 'gzip'}, 200, 'gzip', None),
                ('a font', '/fonts/LiberationSans-Regular.woff2', {'Accept-Encoding': 'br'}, 200, None, None),
                ('a missing file', '/missing.html', {}, 404, None, None),
                ('a copy by its own name', '/vantrel.wasm.br', {}, 404, None, None),
                ('an address too long', '/' + 'a' * 70000, {}, 414, None, None),
                ('a form sent', '/', {}, 403, None, None)):
            with self.subTest(answer=what):
                got, sent, data = self.get(target, headers, 'POST' if what == 'a form sent' else 'GET')
                self.assertEqual(got, status)
                self.assertEqual(sent.get('content-encoding'), encoding)
                if body is not None:
                    self.assertEqual(data, body)
                self.assertEqual(sent.get('content-security-policy'), web_server.POLICY)
                self.assertEqual(sent.get('x-content-type-options'), 'nosniff')
                self.assertEqual(sent.get('cache-control'), 'no-cache')
                self.assertEqual(sent.get('server'), 'nginx')
                if got == 200:
                    expected = web_server.TYPES[os.path.splitext(target if target != '/' else 'index.html')[1]]
                    self.assertEqual(sent['content-type'].replace(' ', '').lower(),
                                     expected.replace(' ', '').lower())
                    self.assertEqual(self.get(target, dict(headers, **{'If-None-Match': sent['etag']}))[0], 304)

    def test_no_symbolic_link_followed(self):
        work = tempfile.mkdtemp(prefix='vantrel-nginx-site-')
        self.addCleanup(shutil.rmtree, work, True)
        site = os.path.join(work, 'site')
        os.makedirs(site)
        shutil.copy(os.path.join(self.site, 'index.html'), site)
        os.symlink('/etc/passwd', os.path.join(site, 'passwd.txt'))
        os.symlink(os.path.join(site, 'index.html'), os.path.join(site, 'start.html'))
        server = NginxServer(site)
        self.addCleanup(server.close)
        for target in ('/passwd.txt', '/start.html'):
            with self.subTest(target=target):
                status, _, body = ask(server.httpd.server_address[1], target)
                self.assertIn(status, (403, 404))
                self.assertNotIn(b'root:', body)


class NginxOffline(Offline):
    server_type = NginxServer


del Policy, Offline

if __name__ == '__main__':
    unittest.main()
