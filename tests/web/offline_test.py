"""The page installed for playing offline: after one visit it loads and plays
with the network off, and a new build's worker replaces the old cache; on that
first visit each file crosses the network once."""

import json
import os
import shutil
import subprocess
import tempfile
import threading
import unittest

from PIL import Image

from languages_test import assert_drawn_in_the_design_s_faces, speak
from page_harness import SITE, Handler, PageTest
from page_state import FINISH, FINISH_OFFLINE

WIN_TOP_ROW = [0, 3, 1, 4, 2]

WORKER_READY = """
const done = arguments[0];
navigator.serviceWorker.ready.then(() => caches.keys()).then(names => Promise.all(names.map(
    name => caches.open(name).then(cache => cache.keys()).then(keys => [name, keys.length]))))
    .then(done, error => done(String(error)));
"""
CACHED_NAMES = """
const done = arguments[0];
caches.keys().then(names => Promise.all(names.map(name => caches.open(name).then(cache => cache.keys()))))
    .then(lists => done([].concat(...lists).map(request => new URL(request.url).pathname.slice(1))));
"""
CACHED_TEXT = """
const [name, file, done] = arguments;
caches.open(name).then(cache => cache.match(file)).then(answer => answer ? answer.text() : null).then(done);
"""


class Offline(PageTest):
    service_worker = True

    @classmethod
    def setUpClass(cls):
        if not FINISH:
            raise RuntimeError('VANTREL_WEB_FINISH must give the command that finishes a site')
        cls.work = tempfile.mkdtemp(prefix='vantrel-offline-')
        cls.site = os.path.join(cls.work, 'site')
        shutil.copytree(SITE, cls.site)
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.work, ignore_errors=True)

    def caches(self):
        return self.wait_for_value(lambda: self.driver.execute_async_script(WORKER_READY), 'the worker ready')

    def wait_for_value(self, read, what, accept=lambda value: True):
        found = {}

        def check(_state):
            found['value'] = read()
            return accept(found['value'])
        try:
            self.wait_for(check, what)
        except AssertionError:
            self.fail('%s: still %r' % (what, found.get('value')))
        return found['value']

    def controlled(self):
        self.wait_for(lambda s: self.driver.execute_script('return !!navigator.serviceWorker.controller'),
                      'the page answered by its worker')

    def set_offline(self, offline):
        """The network off for the page: its server gone, then back on the same port."""
        if offline:
            self.port = self.server.httpd.server_address[1]
            self.server.close()
        else:
            type(self).server = self.server_type(self.site, self.handler, self.port)

    def test_installable(self):
        self.controlled()
        manifest = self.cdp('Page.getAppManifest')
        self.assertEqual(manifest['errors'], [])
        data = json.loads(manifest['data'])
        self.assertEqual((data['name'], data['short_name'], data['display'], data['start_url']),
                         ('Vantrel', 'Vantrel', 'standalone', './'))
        self.assertTrue(data['theme_color'])
        sizes = {}
        for icon in data['icons']:
            with Image.open(os.path.join(self.site, icon['src'])) as picture:
                sizes[icon['sizes']] = picture.size
        self.assertEqual(sizes, {'192x192': (192, 192), '512x512': (512, 512)})
        self.assertEqual(self.cdp('Page.getInstallabilityErrors')['installabilityErrors'], [])

    def test_plays_offline_after_one_visit_and_a_new_build_replaces_the_cache(self):
        (first, files), = self.caches()
        self.assertTrue(first.startswith('vantrel-'), first)
        self.assertEqual(files, 14)
        self.controlled()

        self.set_offline(True)
        try:
            for page in ('index.html', ''):
                with self.subTest(page=page or '/'):
                    self.open(page)
                    for cell in WIN_TOP_ROW:
                        self.click_cell(cell)
                    self.wait_for(lambda s: s['result'] == 'Player-1 Winner!' and s['smileys'] == [True, True],
                                  'a win played offline')
            self.menu(2, 1)
            self.wait_for(lambda s: s['about'] == 'shown' and self.driver.execute_script(
                'const i = document.querySelector(".tool img"); return i.complete && i.naturalWidth > 0;'),
                'About with its photograph, offline')
        finally:
            self.set_offline(False)

        # Another build: one file changed, the site finished again.
        style = os.path.join(self.site, 'vantrel.css')
        with open(style, 'a', encoding='utf-8') as file:
            file.write('/* another build */\n')
        command = [part if not part.startswith('-DSITE=') else '-DSITE=' + self.site for part in FINISH]
        subprocess.run(command, check=True)

        self.open()
        caches = self.wait_for_value(lambda: self.driver.execute_async_script(WORKER_READY),
                                     'only the new build\'s cache',
                                     lambda value: len(value) == 1 and value[0][0] != first)
        (second, files), = caches
        self.assertNotEqual(second, first)
        self.assertEqual(files, 14)
        self.assertTrue(self.driver.execute_async_script(CACHED_TEXT, second, 'vantrel.css')
                        .endswith('/* another build */\n'))


def forget_the_site(test):
    """The browser as if it had never seen the page: nothing in its caches, no worker."""
    test.cdp('Storage.clearDataForOrigin', origin=test.server.url.rstrip('/'), storageTypes='all')
    test.cdp('Network.enable')
    test.cdp('Network.clearBrowserCache')
    test.cdp('Network.disable')


class Counted(Handler):
    """Notes every file asked for, by its path."""
    asked = []
    lock = threading.Lock()

    def respond(self, body):
        with self.lock:
            self.asked.append(self.path.split('?', 1)[0])
        super().respond(body)


class FirstVisit(Offline):
    handler = Counted

    def setUp(self):
        forget_the_site(self)
        del Counted.asked[:]
        super().setUp()

    test_installable = None
    test_plays_offline_after_one_visit_and_a_new_build_replaces_the_cache = None

    def test_each_file_crosses_the_network_once(self):
        (_, files), = self.caches()
        self.assertEqual(files, 14)
        self.controlled()
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown' and self.driver.execute_script(
            'const i = document.querySelector(".tool img"); return i.complete && i.naturalWidth > 0;'),
            'About with its photograph')
        with Counted.lock:
            asked = list(Counted.asked)
        counts = {path: asked.count(path) for path in asked}
        self.assertEqual({path: n for path, n in counts.items() if n > 1}, {})
        offline = {'/' + name for name in FINISH_OFFLINE}
        self.assertLessEqual(offline, set(counts))


class TranslatedOffline(Offline):
    """A page in Russian, visited once: its Cyrillic faces and its catalogue are kept with the rest."""

    def setUp(self):
        forget_the_site(self)
        speak(self, 'ru')
        self.cdp('Emulation.setDeviceMetricsOverride',
                 width=self.width, height=self.height, deviceScaleFactor=self.scale, mobile=False)

    def tearDown(self):
        speak(self, '')

    test_installable = None
    test_plays_offline_after_one_visit_and_a_new_build_replaces_the_cache = None

    def visit(self, turn, what):
        """The page in the browser's language; its faces drawn, and those of its script and its catalogue kept by
        the worker."""
        self.open(ready=False)
        self.wait_for(lambda s: s['shown'] and s['turn'] == turn, what)
        assert_drawn_in_the_design_s_faces(self, what)
        used = [path[1:] for path in self.driver.execute_script(
            'return performance.getEntriesByType("resource").map(e => new URL(e.name).pathname)')
            if '-cyrillic' in path or path.startswith('/texts/')]
        self.assertTrue(any(path.startswith('texts/') for path in used), used)
        self.assertTrue(any('-cyrillic' in path for path in used), used)
        self.caches()
        self.wait_for_value(lambda: self.driver.execute_async_script(CACHED_NAMES), 'the faces and catalogue kept',
                            lambda names: set(used) <= set(names))

    def offline_in_its_faces(self, turn):
        self.set_offline(True)
        try:
            self.open(ready=False)
            self.wait_for(lambda s: s['shown'] and s['turn'] == turn, 'the main window offline')
            self.assertTrue(self.driver.execute_script('return !!navigator.serviceWorker.controller'))
            assert_drawn_in_the_design_s_faces(self, 'the page offline')
        finally:
            self.set_offline(False)

    def test_a_translated_page_plays_offline_in_its_faces(self):
        # Its first visit, before the worker answers the page: the faces it used are taken from the browser's cache.
        self.visit('Игрок 1', 'the first visit in Russian')
        self.offline_in_its_faces('Игрок 1')

    def test_a_language_chosen_after_the_install_keeps_its_faces(self):
        speak(self, 'en')
        self.open()
        (_, files), = self.caches()
        self.assertEqual(files, 14)
        self.controlled()
        # Now the worker answers the page, and keeps the faces the page asks it for.
        speak(self, 'uk')
        self.visit('Гравець 1', 'the page in Ukrainian')
        self.offline_in_its_faces('Гравець 1')


if __name__ == '__main__':
    unittest.main()
