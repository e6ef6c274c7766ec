"""The game's page in Debian's Firefox ESR, headless, driven through WebDriver BiDi over its own WebSocket (no
driver in between), and served as play-web serves it on a free port of 127.0.0.1. Each test case class gets its own
browser, with a profile of its own in a temporary folder, its own port, and its own server; every test loads the page
afresh."""

import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
from web_server import Handler, ServerThread  # noqa: E402

from page_state import SITE, STATE_SCRIPT, WAIT_SECONDS, StateWaits, cell, check_site  # noqa: E402

FIREFOX = '/usr/bin/firefox-esr'
# A browser starting on a loaded machine with two cores takes a few seconds; one that has not started in this long
# will not.
START_SECONDS = 90
# The longest any one command may take before the browser is taken for stuck.
COMMAND_SECONDS = 60
# What a font download that the next page load cut short reports (NS_BINDING_ABORTED): no fault of the page.
ABORTED_BY_NAVIGATION = 'status=2152398850'


class Keys:
    """The keys as WebDriver names them, for those that type no character."""
    CONTROL = '\ue009'
    SHIFT = '\ue008'
    ALT = '\ue00a'
    ESCAPE = '\ue00c'
    ENTER = '\ue007'
    TAB = '\ue004'
    ARROW_LEFT = '\ue012'
    ARROW_RIGHT = '\ue014'
    SPACE = ' '


class BidiError(Exception):
    pass


def preferences(sink_port, service_worker):
    """The profile's settings: the page's texts in English, and nothing sent off this machine (every address but
    loopback's goes to a proxy that refuses it, and the browser's own services are off)."""
    return {
        'intl.accept_languages': 'en-US',
        'intl.locale.requested': 'en-US',
        'dom.serviceWorkers.enabled': service_worker,
        'network.proxy.type': 1,
        'network.proxy.socks': '127.0.0.1',
        'network.proxy.socks_port': sink_port,
        'network.proxy.socks_version': 5,
        # Names are the proxy's to look up, so that none is asked of the machine's resolver.
        'network.proxy.socks_remote_dns': True,
        'network.proxy.no_proxies_on': '',
        'network.proxy.allow_hijacking_localhost': False,
        # A proxy that refuses is no reason to go around it.
        'network.proxy.failover_direct': False,
        'network.trr.mode': 5,
        # Its settings service looks its own host up whatever the proxy (the address is taken only with
        # MOZ_REMOTE_SETTINGS_DEVTOOLS in the environment).
        'services.settings.server': 'http://127.0.0.1:%d/v1' % sink_port,
        'network.dns.disablePrefetch': True,
        'network.prefetch-next': False,
        'network.predictor.enabled': False,
        'network.captive-portal-service.enabled': False,
        'network.connectivity-service.enabled': False,
        'app.update.auto': False,
        'app.normandy.enabled': False,
        'messaging-system.rsexperimentloader.enabled': False,
        'datareporting.policy.dataSubmissionEnabled': False,
        'datareporting.healthreport.uploadEnabled': False,
        'toolkit.telemetry.enabled': False,
        'browser.safebrowsing.malware.enabled': False,
        'browser.safebrowsing.phishing.enabled': False,
        'browser.safebrowsing.downloads.enabled': False,
        'extensions.update.enabled': False,
        'extensions.getAddons.cache.enabled': False,
        'browser.search.update': False,
        'browser.shell.checkDefaultBrowser': False,
        'browser.startup.page': 0,
        'browser.newtabpage.enabled': False,
        'browser.aboutwelcome.enabled': False,
        'browser.startup.homepage_override.mstone': 'ignore',
    }


class Firefox:
    """One Firefox ESR in a process group of its own, and the BiDi session on its WebSocket."""

    def __init__(self, service_worker=False):
        self.work = tempfile.mkdtemp(prefix='vantrel-firefox-')
        self.process = None
        self.socket = None
        self.events = []
        self.next_id = 0
        # Bound and never listening: what the proxy setting sends elsewhere is refused at once.
        self.sink = socket.socket()
        self.sink.bind(('127.0.0.1', 0))
        try:
            self.start(service_worker)
        except BaseException:
            self.close()
            raise

    def start(self, service_worker):
        profile = os.path.join(self.work, 'profile')
        runtime = os.path.join(self.work, 'run')
        os.mkdir(profile)
        os.mkdir(runtime, 0o700)
        with open(os.path.join(profile, 'user.js'), 'w', encoding='utf-8') as file:
            for name, value in preferences(self.sink.getsockname()[1], service_worker).items():
                file.write('user_pref(%s, %s);\n' % (json.dumps(name), json.dumps(value)))
        environment = dict(os.environ, HOME=self.work, XDG_RUNTIME_DIR=runtime,
                           XDG_CACHE_HOME=os.path.join(self.work, 'cache'),
                           XDG_CONFIG_HOME=os.path.join(self.work, 'config'), MOZ_CRASHREPORTER_DISABLE='1',
                           MOZ_REMOTE_SETTINGS_DEVTOOLS='1', LANG='C.UTF-8')
        environment.pop('DISPLAY', None)
        environment.pop('WAYLAND_DISPLAY', None)
        self.log = open(os.path.join(self.work, 'firefox.log'), 'wb')
        # Port 0: the browser takes a free one, and writes it into the profile. Its own session, so that its
        # content processes can be ended with it; and ended by the system should this process die first.
        self.process = subprocess.Popen(
            ['/usr/bin/setpriv', '--pdeathsig', 'KILL', FIREFOX, '--headless', '--no-remote',
             '--remote-debugging-port=0', '--profile', profile, 'about:blank'],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT, env=environment,
            start_new_session=True)
        port = self.wait_for_port(os.path.join(profile, 'WebDriverBiDiServer.json'))
        self.socket = websocket.create_connection('ws://127.0.0.1:%d/session' % port, timeout=COMMAND_SECONDS,
                                                  suppress_origin=True)
        self.command('session.new', capabilities={})
        self.command('session.subscribe', events=['log.entryAdded', 'browsingContext.contextCreated'])

    def wait_for_port(self, path):
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError('Firefox ended with status %d: %s' % (self.process.returncode, self.log_text()))
            try:
                with open(path, encoding='utf-8') as file:
                    return int(json.load(file)['ws_port'])
            except (OSError, ValueError, KeyError):
                time.sleep(0.05)
        raise RuntimeError('Firefox did not open its WebDriver BiDi port: %s' % self.log_text())

    def log_text(self):
        self.log.flush()
        with open(self.log.name, encoding='utf-8', errors='replace') as file:
            return file.read()[-4000:]

    def command(self, method, **parameters):
        """Sends one command and returns its result; the events that come meanwhile are kept in self.events."""
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': parameters}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('type') == 'event':
                self.events.append(message)
            elif message.get('id') == self.next_id:
                if message.get('type') == 'error':
                    raise BidiError('%s: %s: %s' % (method, message.get('error'), message.get('message')))
                return message['result']

    def close(self):
        if self.socket:
            try:
                self.command('browser.close')
            except (BidiError, OSError, websocket.WebSocketException):
                pass
            self.socket.close()
        if self.process:
            try:
                self.process.wait(timeout=COMMAND_SECONDS)
            except subprocess.TimeoutExpired:
                pass
            # The content processes too, whatever became of their parent.
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()
            self.log.close()
        self.sink.close()
        shutil.rmtree(self.work, ignore_errors=True)


# Runs a script body as Selenium's execute_script does (its arguments in `arguments`, its value returned), in the
# page, waits for a promise it returns, and hands its value back as JSON.
CALL = """
function (json) {
    const body = function () {
%s
    };
    return Promise.resolve(body.apply(null, JSON.parse(json))).then(v => JSON.stringify(v === undefined ? null : v));
}
"""
# Where to click an element: the centre of its box, where it is drawn and nothing covers it there; else null.
POINT_OF = """
const e = (function () { %s }).apply(null, arguments);
if (!e) return null;
const r = e.getBoundingClientRect();
const x = Math.round(r.left + r.width / 2), y = Math.round(r.top + r.height / 2);
const hit = r.width > 0 && r.height > 0 ? document.elementFromPoint(x, y) : null;
return hit && (hit === e || e.contains(hit)) ? [x, y] : null;
"""
# A button, a menu title, and an item of its menu, by the names a player reads on them.
NAME_OF = """
const nameOf = e => {
    const copy = e.cloneNode(true);
    copy.querySelectorAll('[aria-hidden]').forEach(c => c.remove());
    return copy.textContent.trim();
};
"""
BUTTON = NAME_OF + """
return [...document.querySelectorAll('.window .client > button')].find(b => nameOf(b) === arguments[0]);
"""
MENU_TITLE = NAME_OF + """
const title = [...document.querySelectorAll('main .menubar .menu > button')].find(t => nameOf(t) === arguments[0]);
"""
MENU_ITEM = MENU_TITLE + """
return title && [...title.nextElementSibling.querySelectorAll('button')].find(b => nameOf(b) === arguments[1]);
"""


class FirefoxPageTest(StateWaits, unittest.TestCase):
    """One browser and one server for the class; every test loads the page afresh."""

    width, height, scale = 600, 420, 1
    site = SITE
    handler = Handler
    # The page registers a service worker that would answer later loads from its cache; only a test of playing
    # offline lets it.
    service_worker = False

    @classmethod
    def setUpClass(cls):
        check_site(cls.site)
        cls.server = ServerThread(cls.site, cls.handler)
        cls.browser = None
        try:
            cls.browser = Firefox(cls.service_worker)
            # The tab the browser starts with never has the system's focus when headless: its document.hasFocus()
            # stays false, and Space and Enter on a focused button do not press it. A tab opened over BiDi has it.
            first = cls.browser.command('browsingContext.getTree')['contexts'][0]['context']
            cls.context = cls.browser.command('browsingContext.create', type='tab')['context']
            cls.browser.command('browsingContext.close', context=first)
            cls.browser.command('browsingContext.activate', context=cls.context)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.browser:
            cls.browser.close()
        cls.server.close()

    def setUp(self):
        del self.browser.events[:]
        self.browser.command('browsingContext.setViewport', context=self.context,
                             viewport={'width': self.width, 'height': self.height}, devicePixelRatio=self.scale)
        self.open()

    def tearDown(self):
        self.browser.command('input.releaseActions', context=self.context)
        self.assertEqual(self.script_errors(), [], 'the page\'s scripts failed')
        opened = [event['params']['url'] for event in self.browser.events
                  if event['method'] == 'browsingContext.contextCreated']
        self.assertEqual(opened, [], 'the browser opened windows or tabs of its own')

    def script_errors(self):
        """The errors the page's console had since the test began."""
        return [event['params']['text'] for event in self.browser.events
                if event['method'] == 'log.entryAdded' and event['params'].get('type') == 'javascript'
                and event['params'].get('level') == 'error' and ABORTED_BY_NAVIGATION not in event['params']['text']]

    def open(self, page='index.html'):
        self.browser.command('browsingContext.navigate', context=self.context, url=self.server.url + page,
                             wait='complete')
        self.wait_for(lambda s: s['shown'] and s['fonts'] == 'loaded' and s['turn'] == 'Player-1',
                      'the main window, its fonts loaded')

    def script(self, body, *arguments):
        """The value of a script body run in the page, as execute_script gives it."""
        result = self.browser.command(
            'script.callFunction', functionDeclaration=CALL % body, awaitPromise=True,
            target={'context': self.context}, arguments=[{'type': 'string', 'value': json.dumps(arguments)}])
        if result['type'] == 'exception':
            raise BidiError('the page\'s script failed: %s' % result['exceptionDetails']['text'])
        return json.loads(result['result']['value'])

    def state(self):
        return self.script(STATE_SCRIPT)

    def wait_until(self, read, what):
        """The first value read that is not None, within the bound."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            value = read()
            if value is not None:
                return value
            if time.monotonic() > deadline:
                self.fail('timed out waiting for %s' % what)
            time.sleep(0.02)

    # Real input, as the browser gets it from a mouse and a keyboard.
    def actions(self, *sources):
        self.browser.command('input.performActions', context=self.context, actions=list(sources))

    def click_at(self, find, *arguments, what=None):
        """Clicks the element a script body finds, once it is drawn where the pointer will press it."""
        x, y = self.wait_until(lambda: self.script(POINT_OF % find, *arguments),
                               '%s drawn where nothing covers it' % (what or find))
        self.actions({'type': 'pointer', 'id': 'mouse', 'parameters': {'pointerType': 'mouse'}, 'actions': [
            {'type': 'pointerMove', 'x': x, 'y': y, 'origin': 'viewport'},
            {'type': 'pointerDown', 'button': 0},
            {'type': 'pointerUp', 'button': 0}]})

    def click(self, selector):
        self.click_at('return document.querySelector(arguments[0]);', selector, what=selector)

    def click_cell(self, index):
        self.click(cell(index))

    def press(self, name):
        """Clicks the button of a window that has this caption."""
        self.click_at(BUTTON, name, what='the button ' + name)

    def menu(self, title, item):
        """Chooses a menu's item with the mouse, each by its name."""
        self.click_at(MENU_TITLE + 'return title;', title, what='the menu ' + title)
        self.click_at(MENU_ITEM, title, item, what='the item %s of %s' % (item, title))

    def keys(self, *keys, held=(), focus):
        """Presses and releases each key in turn, with the modifiers held through them all, once the page has the
        keyboard and its focus is on the control of that name (or of a name the function takes)."""
        takes = focus if callable(focus) else lambda name: name == focus
        self.wait_for(lambda s: takes(s['focus']) and self.script('return document.hasFocus();'),
                      'the page to have the keyboard, its focus %s' % (
                          'where the keys go' if callable(focus) else 'on %r' % focus))
        actions = [{'type': 'keyDown', 'value': key} for key in held]
        for key in keys:
            actions += [{'type': 'keyDown', 'value': key}, {'type': 'keyUp', 'value': key}]
        actions += [{'type': 'keyUp', 'value': key} for key in reversed(held)]
        self.actions({'type': 'key', 'id': 'keyboard', 'actions': actions})

    def windows(self):
        """The browser's top-level windows and tabs."""
        return len(self.browser.command('browsingContext.getTree', maxDepth=0)['contexts'])


__all__ = ['FirefoxPageTest', 'Firefox', 'Handler', 'Keys', 'BidiError']
