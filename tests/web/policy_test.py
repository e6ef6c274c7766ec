"""The page runs only its own code: under its Content-Security-Policy, sent as
a header by play-web's server and carried by the page itself for any other
server, a whole game plays and the console reports no violation."""

import functools
import http.server
import threading
import unittest

from page_harness import PageTest, ServerThread

# Before any script of the page: every violation of the policy noted.
WATCH = """
window.violations = [];
document.addEventListener('securitypolicyviolation',
                          e => window.violations.push(e.violatedDirective + ' ' + e.blockedURI));
"""
WIN_TOP_ROW = [0, 3, 1, 4, 2]


class PlainServer(ServerThread):
    """A static server that knows nothing of the page: no policy header, no compression."""

    def __init__(self, folder):
        handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
        handler.func.log_message = lambda *args: None
        self.httpd = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]


class Policy(PageTest):
    def setUp(self):
        self.cdp('Page.addScriptToEvaluateOnNewDocument', source=WATCH)
        super().setUp()

    def play_under_the_policy(self):
        self.driver.get_log('browser')
        self.open()
        for cell in WIN_TOP_ROW:
            self.click_cell(cell)
        self.wait_for(lambda s: s['result'] == 'Player-1 Winner!', 'the win')
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown' and s['focus'] == 'OK', 'About')
        self.click('.tool .client > button')
        self.wait_for(lambda s: s['about'] == 'hidden', 'About closed')
        self.menu(1, 1)
        self.wait_for(lambda s: s['captions'] == ',' * 8, 'New Game')
        self.assertEqual(self.driver.execute_script('return window.violations'), [])
        self.assertEqual([e['message'] for e in self.driver.get_log('browser')
                          if 'Content Security Policy' in e['message'] or e['level'] == 'SEVERE'], [])
        # The policy is in force: a script written into the page does not run, and is reported.
        ran = self.driver.execute_script("""
            const script = document.createElement('script');
            script.textContent = 'window.inlineRan = true;';
            document.head.append(script);
            return !!window.inlineRan;""")
        self.assertFalse(ran)
        # The report is an event of its own, which comes when the browser gets to it.
        self.wait_for(lambda s: set(self.driver.execute_script('return window.violations.map(v => v.split(" ")[0])'))
                      == {'script-src-elem'}, 'the written script reported')

    def header(self):
        return self.driver.execute_async_script(
            "fetch('index.html').then(r => arguments[0](r.headers.get('content-security-policy')))")

    def test_served_by_play_web_with_the_header(self):
        self.play_under_the_policy()
        self.assertIn("script-src 'self' 'wasm-unsafe-eval'", self.header())
        self.assertIn("frame-ancestors 'none'", self.header())

    def test_served_by_any_static_server_with_the_page_s_own(self):
        server = self.server
        self.server = PlainServer(self.site)
        try:
            self.play_under_the_policy()
            self.assertIsNone(self.header())
        finally:
            self.server.close()
            self.server = server


if __name__ == '__main__':
    unittest.main()
