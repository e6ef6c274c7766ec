"""What the page costs to fetch: every file it transfers, with its size, held
against the budget; the fonts cut down yet covering every character the game
draws; the photograph in PNG with the pixels of the BMP it came from."""

import os
import threading
import unittest

from fontTools.ttLib import TTFont
from PIL import Image

from page_harness import Handler, PageTest
from windows_test import ABOUT_TEXT

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
MAIN_BUDGET = 60 * 1024
ALL_BUDGET = 120 * 1024

TRANSFERS = """
const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
return entries.map(e => [new URL(e.name).pathname, e.transferSize, e.encodedBodySize, e.decodedBodySize]);
"""


class Delivery(PageTest):
    def setUp(self):
        self.cdp('Network.enable')
        self.cdp('Network.setCacheDisabled', cacheDisabled=True)
        super().setUp()

    def tearDown(self):
        self.cdp('Network.setCacheDisabled', cacheDisabled=False)
        self.cdp('Network.disable')

    def transfers(self):
        return {path: (sent, encoded, decoded) for path, sent, encoded, decoded
                in self.driver.execute_script(TRANSFERS)}

    def report(self, what, transfers):
        """Prints what was sent and read, as the tables of README.md and bench/README.md quote it."""
        def grouped(number):
            return '{:,}'.format(number).replace(',', ' ') if number is not None else '(not asked for)'
        total = sum(sent for sent, _, _ in transfers.values())
        read = sum(decoded or 0 for _, _, decoded in transfers.values())
        rows = ['| `%s` | %s | %s |' % (path[1:], grouped(sent), grouped(decoded))
                for path, (sent, _, decoded) in sorted(transfers.items())]
        print('\n%s: %s bytes sent (%.1f KB)\n| file | sent | read |\n|---|---|---|\n%s\n| total | %s (%.1f KB) | %s |'
              % (what, grouped(total), total / 1024, '\n'.join(rows), grouped(total), total / 1024, grouped(read)))
        return total

    def test_the_page_within_its_budget(self):
        self.wait_for(lambda s: self.driver.execute_script(
            'return document.readyState === "complete" && [...document.images].every(i => i.complete)'),
            'every picture of the main window loaded')
        main = self.transfers()
        # What the main window needs to be played, and what the browser may ask for besides, when it likes:
        # the tab's icon, and the manifest and its icon to offer the install. No more.
        needed = {'/index.html', '/vantrel.css', '/page.js', '/vantrel.js', '/vantrel.wasm',
                  '/fonts/LiberationSans-Regular.woff2', '/fonts/LiberationSans-Bold.woff2', '/pictures/smiley-64.png'}
        browser = {'/pictures/smiley-16.png', '/pictures/smiley-32.png', '/manifest.webmanifest',
                   '/pictures/smiley-192.png'}
        self.assertLessEqual(needed, set(main))
        self.assertLessEqual(set(main), needed | browser)
        # Held against the budget as if the browser had asked for all it may.
        for path in browser - set(main):
            main[path] = (os.path.getsize(os.path.join(self.site, path[1:])) + 400, None, None)
        self.assertLessEqual(self.report('The main window, ready to play', main), MAIN_BUDGET)
        # The text files and the module travel compressed.
        for path in ('/index.html', '/page.js', '/vantrel.css', '/vantrel.js', '/vantrel.wasm'):
            _, encoded, decoded = main[path]
            self.assertLess(encoded, decoded * 0.6, path)

        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown', 'the About window')
        self.driver.execute_script('return document.fonts.ready.then(() => true)')
        self.wait_for(lambda s: self.driver.execute_script(
            'const i = document.querySelector(".tool img"); return i.complete && i.naturalWidth > 0;'),
            'the photograph')
        everything = self.transfers()
        self.assertLessEqual({'/fonts/ComicNeue-Bold.woff2', '/pictures/grimace.png'}, set(everything) - set(main))
        self.assertLessEqual(set(everything) - set(main),
                             {'/fonts/ComicNeue-Bold.woff2', '/pictures/grimace.png', '/pictures/smiley-128.png'})
        everything.update({path: main[path] for path in set(main) - set(everything)})
        self.assertLessEqual(self.report('With the About window', everything), ALL_BUDGET)

    def test_fonts_are_woff2_and_hold_every_character_drawn(self):
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown', 'the About window')
        drawn = self.driver.execute_script('return document.body.innerText') + ''.join(ABOUT_TEXT)
        drawn += ''.join('XO')
        characters = {c for c in drawn if c.isprintable() and c != '\u00d7'}
        for name in ('LiberationSans-Regular', 'LiberationSans-Bold', 'ComicNeue-Bold'):
            with self.subTest(font=name):
                path = os.path.join(self.site, 'fonts', name + '.woff2')
                with open(path, 'rb') as file:
                    self.assertEqual(file.read(4), b'wOF2')
                font = TTFont(path)
                covered = set(map(chr, font.getBestCmap()))
                self.assertEqual(characters - covered, set())
                # Cut down: printable ASCII, not the thousands of glyphs of the whole face.
                self.assertLessEqual(len(covered), 100)

    def test_the_photograph_decodes_to_the_pixels_of_its_bmp(self):
        with Image.open(os.path.join(SOURCE, 'resources', 'images', 'grimace.bmp')) as bmp:
            expected = bmp.convert('RGBA')
        with Image.open(os.path.join(self.site, 'pictures', 'grimace.png')) as png:
            self.assertEqual(png.format, 'PNG')
            self.assertEqual(png.convert('RGBA').tobytes(), expected.tobytes())
        # And the browser's own decoder reads the same pixels.
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown', 'the About window')
        decoded = self.driver.execute_async_script("""
            const done = arguments[0];
            const picture = new Image();
            picture.onload = () => {
                const canvas = document.createElement('canvas');
                canvas.width = picture.naturalWidth;
                canvas.height = picture.naturalHeight;
                const context = canvas.getContext('2d', {colorSpace: 'srgb'});
                context.drawImage(picture, 0, 0);
                const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
                done([canvas.width, canvas.height, Array.from(pixels)]);
            };
            picture.src = 'pictures/grimace.png';
        """)
        self.assertEqual(tuple(decoded[:2]), expected.size)
        self.assertEqual(bytes(decoded[2]), expected.tobytes())


class HeldFonts(Handler):
    """Sends no font until the test lets it go, as a slow connection would."""
    released = threading.Event()

    def respond(self, body):
        if self.path.endswith('.woff2'):
            self.released.wait(30)
        super().respond(body)


HeldFonts.released.set()


class NeverBlank(PageTest):
    handler = HeldFonts
    page_load_strategy = 'none'

    def test_text_shows_before_the_fonts_arrive_and_nothing_moves_when_they_do(self):
        HeldFonts.released.clear()
        # Not driver.get, which would wait for the page's load event, and so for the fonts.
        self.cdp('Page.navigate', url=self.server.url + 'index.html')
        try:
            self.wait_for(lambda s: s['shown'] and s['turn'] == 'Player-1' and s['fonts'] == 'loading',
                          'the main window while its fonts are on the way')
            self.click_cell(4)
            self.wait_for(lambda s: s['captions'] == ',,,,X,,,,', 'X placed before the fonts arrived')
            self.driver.execute_script('document.activeElement.blur()')
            image = self.screenshot()
            for selector in ('main .client > .label', self.cell(4), 'main .menu:nth-of-type(1) > button'):
                left, top, width, height = (round(v) for v in self.box(selector))
                region = list(image.crop((left + 2, top + 2, left + width - 2, top + height - 2)).getdata())
                ground = max(set(region), key=region.count)
                drawn = sum(1 for p in region if p != ground)
                self.assertGreater(drawn, 10, selector + ' shows its text in the stand-in face')
            before = [self.box(s) for s in (self.cell(0), 'main .client > .label')]
        finally:
            HeldFonts.released.set()
        self.wait_for(lambda s: s['fonts'] == 'loaded' and s['captions'] == ',,,,X,,,,', 'the fonts swapped in')
        self.assertEqual([self.box(s) for s in (self.cell(0), 'main .client > .label')], before)


if __name__ == '__main__':
    unittest.main()
