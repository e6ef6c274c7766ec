"""The game's page in a real headless Chromium, served as play-web serves it
(compressed, under its Content-Security-Policy) on a free port of 127.0.0.1;
each test case class gets its own pair."""

import base64
import io
import os
import shutil
import sys
import tempfile
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
from web_server import Handler, ServerThread  # noqa: E402

from page_state import SITE, STATE_SCRIPT, StateWaits, cell, check_site  # noqa: E402
# Exit's place among the Game menu's own items (New Game, Undo, Redo, Show Score, Alternate Who Starts, Exit),
# as menu() counts them: the Opponent submenu and the separators are not among them.
EXIT_ITEM = 6


def start_browser(page_load_strategy='normal'):
    """Debian's Chromium, headless, through Debian's chromedriver; 'none' for a page_load_strategy lets scripts
    run on a page that is still loading."""
    options = webdriver.ChromeOptions()
    options.page_load_strategy = page_load_strategy
    options.binary_location = '/usr/lib/chromium/chromium'
    profile = tempfile.mkdtemp(prefix='vantrel-chromium-')
    for argument in ('--headless=new', '--no-sandbox', '--disable-dev-shm-usage', '--force-color-profile=srgb',
                     '--hide-scrollbars', '--no-first-run', '--user-data-dir=' + profile,
                     # The page's own texts, whatever the machine's language.
                     '--lang=en-US'):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    return driver, profile


class PageTest(StateWaits, unittest.TestCase):
    """One browser and one server for the class; every test loads the page afresh."""

    width, height, scale = 600, 420, 1
    site = SITE
    handler = Handler
    # What serves the site: play-web's server in a thread, or anything made the same way.
    server_type = ServerThread
    page_load_strategy = 'normal'
    # The page registers a service worker that would answer later loads from its cache; only the offline test
    # lets it.
    service_worker = False

    @classmethod
    def setUpClass(cls):
        check_site(cls.site)
        cls.server = cls.server_type(cls.site, cls.handler)
        cls.driver, cls.profile = start_browser(cls.page_load_strategy)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.close()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        if not self.service_worker:
            self.cdp('Network.enable')
            self.cdp('Network.setBypassServiceWorker', bypass=True)
        self.cdp('Emulation.setDeviceMetricsOverride',
                 width=self.width, height=self.height, deviceScaleFactor=self.scale, mobile=False)
        self.open()

    def cdp(self, command, **parameters):
        return self.driver.execute_cdp_cmd(command, parameters)

    def open(self, page='index.html', ready=True):
        self.driver.get(self.server.url + page)
        if ready:
            self.wait_for(lambda s: s['shown'] and s['fonts'] == 'loaded' and s['turn'] == 'Player-1',
                          'the main window, its fonts loaded')

    def state(self):
        return self.driver.execute_script(STATE_SCRIPT)

    # Real input, as the browser gets it from a mouse and a keyboard.
    def element(self, selector):
        return self.driver.find_element('css selector', selector)

    def box(self, selector):
        return self.driver.execute_script(
            'const r = document.querySelector(arguments[0]).getBoundingClientRect();'
            'return [r.left, r.top, r.width, r.height];', selector)

    def mouse(self, x, y, kind='click'):
        for event in ('mousePressed', 'mouseReleased') if kind == 'click' else (kind,):
            self.cdp('Input.dispatchMouseEvent', type=event, x=x, y=y, button='left', buttons=1, clickCount=1)

    def click(self, selector):
        left, top, width, height = self.box(selector)
        self.mouse(left + width / 2, top + height / 2)

    def cell(self, index):
        return cell(index)

    def click_cell(self, index):
        self.click(self.cell(index))

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def menu(self, title, item):
        """Chooses a menu's own item by mouse, by its place among them."""
        self.click('main .menu:nth-of-type(%d) > button' % title)
        self.click('main .menu:nth-of-type(%d) .popup > button:nth-of-type(%d)' % (title, item))

    def screenshot(self):
        data = self.cdp('Page.captureScreenshot', format='png')['data']
        return Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB')


__all__ = ['EXIT_ITEM', 'PageTest', 'Handler', 'Keys', 'ServerThread', 'start_browser']
