"""What a player sees and what a screen reader gets: screenshots judged by
their pixels at one and two device pixels to the CSS pixel, and the
accessibility tree Chromium builds from the page."""

import os
import time
import unittest

from PIL import Image, ImageChops

import catalogues
import test_data
from languages_test import SpokenPageTest, speak
from page_harness import Keys, PageTest
from windows_test import ABOUT_TEXT

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')

OLIVE, BLACK, WHITE = (128, 128, 0), (0, 0, 0), (255, 255, 255)
GREEN, TEAL, ORANGE = (12, 240, 15), (0, 192, 192), (255, 128, 0)
BLUE, RED, YELLOW = (0, 0, 255), (255, 0, 0), (255, 255, 0)
WIN_TOP_ROW = [0, 3, 1, 4, 2]
DRAW = [0, 1, 2, 4, 3, 5, 7, 6, 8]


def cell_box(index):
    """A board cell in CSS pixels of the client area, as the design places it."""
    return 128 + 32 * (index % 3), 72 + 32 * (index // 3), 33, 33


class ScreenReading(PageTest):
    """The main window's client area read off screenshots in CSS pixels."""
    # An odd viewport puts the centred panel on whole CSS pixels.
    width, height = 601, 421

    def setUp(self):
        super().setUp()
        left, top, width, height = self.box('main .client')
        self.assertEqual((width, height), (353, 265))
        self.assertEqual((left, top), (round(left), round(top)))
        self.origin = (left, top)

    def shot(self):
        self.image = self.screenshot()
        self.assertEqual(self.image.size, (self.width * self.scale, self.height * self.scale))

    def pixel(self, x, y, origin=None):
        """The pixel at CSS point (x, y) of a client area (the main one unless given)."""
        ox, oy = origin or self.origin
        return self.image.getpixel((round((ox + x) * self.scale), round((oy + y) * self.scale)))

    def count(self, box, colour, origin=None):
        x, y, width, height = (round(v * self.scale) for v in box)
        ox, oy = (round(v * self.scale) for v in (origin or self.origin))
        region = self.image.crop((ox + x, oy + y, ox + x + width, oy + y + height))
        return sum(1 for p in region.getdata() if p == colour)

    def play(self, moves, until):
        for cell in moves:
            self.click_cell(cell)
        self.wait_for(until, 'the end of the game')
        self.driver.execute_script('document.activeElement.blur()')
        self.shot()

    def faces(self):
        return [self.pixel(left + 6, top + 6) for left, top, _, _ in map(cell_box, range(9))]

    def button_face(self):
        rgb = self.driver.execute_script(
            'const e = document.createElement("div"); e.style.background = "ButtonFace"; document.body.append(e);'
            'const c = getComputedStyle(e).backgroundColor; e.remove(); return c;')
        return tuple(int(v) for v in rgb[4:-1].split(','))

    def sharp_edges(self, box, origin=None):
        """How many neighbouring device pixels in a row differ sharply in brightness: a picture drawn at 1x and
        scaled up has none, its edges spread over two device pixels."""
        x, y, width, height = (round(v * self.scale) for v in box)
        ox, oy = (round(v * self.scale) for v in (origin or self.origin))
        sharp = 0
        for row in range(oy + y, oy + y + height):
            light = [sum(self.image.getpixel((column, row))) / 3 for column in range(ox + x, ox + x + width)]
            sharp += sum(1 for a, b in zip(light, light[1:]) if abs(a - b) > 150)
        return sharp


class Screen(ScreenReading):
    def test_start_the_design_in_place(self):
        self.shot()
        face = self.button_face()
        self.assertEqual(self.faces(), [face] * 9)
        for point in ((2, 50), (350, 260), (127, 100), (100, 130)):
            self.assertEqual(self.pixel(*point), OLIVE, point)
        # The rule along the top, 352 pixels of the 353.
        self.assertEqual([self.pixel(x, 0) for x in (0, 100, 351)], [BLACK] * 3)
        self.assertEqual(self.pixel(352, 0), OLIVE)
        # The board's raised outer edges: light above and left, dark below and right.
        self.assertEqual((self.pixel(128, 80), self.pixel(140, 72)), (WHITE, WHITE))
        self.assertEqual((self.pixel(224, 80), self.pixel(140, 168)), (BLACK, BLACK))
        self.assertEqual((self.pixel(127, 80), self.pixel(225, 80), self.pixel(140, 169)), (OLIVE,) * 3)
        self.assertEqual(self.pixel(272 + 3, 8 + 10), ORANGE)
        self.assertGreater(self.count((40, 96, 56, 56), OLIVE), 56 * 56 * self.scale ** 2 - 1)
        self.assertGreater(self.count((154, 16, 133, 25), BLUE), 30 * self.scale ** 2)

    def test_a_win_and_a_draw(self):
        self.play(WIN_TOP_ROW, lambda s: s['result'] == 'Player-1 Winner!')
        face = self.button_face()
        self.assertEqual(self.faces(), [GREEN] * 3 + [face] * 6)
        self.assertGreater(self.count((8, 192, 345, 65), RED), 200 * self.scale ** 2)
        for left in (40, 256):
            self.assertGreater(self.count((left, 96, 56, 56), YELLOW), 1000 * self.scale ** 2)
        # A locked cell keeps its caption readable: dark grey over a white shadow.
        self.assertGreater(self.count(cell_box(0), (96, 96, 96)), 15 * self.scale ** 2)

        self.open()
        self.play(DRAW, lambda s: s['result'] == 'No Winners!')
        self.assertEqual(self.faces(), [TEAL] * 9)

    def test_focus_mark(self):
        self.click_cell(4)
        self.wait_for(lambda s: s['focus'] == test_data.CELL_NAMES[4] + ': X', 'the centre focused')
        self.shot()
        left, top, _, _ = cell_box(4)
        ring = [self.pixel(left + x, top + 3) for x in range(8, 26)]
        self.assertIn(BLACK, ring)
        self.assertNotIn(BLACK, [self.pixel(128 + x, 72 + 3) for x in range(8, 26)])

    def test_about_lines_at_the_design_pitch(self):
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown', 'the About window')
        self.driver.execute_script('document.activeElement.blur()')
        origin = self.box('.tool .client')[:2]
        # The lines are drawn once the page has their face; wait for the last one's ink.
        for _ in range(200):
            self.shot()
            if self.ink_rows(19, origin):
                break
        printed = {2, 3, 4, 6, 7, 9, 10, 14, 15, 19}
        for line in range(1, 20):
            with self.subTest(line=line):
                self.assertEqual(bool(self.ink_rows(line, origin)), line in printed)
        rows = self.ink_rows(2, origin)
        self.assertGreaterEqual(max(rows) - min(rows) + 1, 9 * self.scale)

    def ink_rows(self, line, origin):
        """The device rows of a printed line's band (13 CSS pixels from the top) with dark text left of the
        photograph."""
        top = 13 * (line - 1)
        rows = []
        for y in range(round(top * self.scale), round((top + 13) * self.scale)):
            for x in range(0, 150 * self.scale):
                r, g, b = self.image.getpixel((round(origin[0] * self.scale) + x, round(origin[1] * self.scale) + y))
                if r < 100 and g < 100 and b < 100:
                    rows.append(y)
                    break
        return rows


class ScreenAtTwice(Screen):
    scale = 2

    def assert_about_text_sharp(self):
        """The second printed line drawn at the screen's resolution, once the page has drawn it."""
        origin = self.box('.tool .client')[:2]
        for _ in range(200):
            self.shot()
            if self.sharp_edges((0, 13, 150, 13), origin) > 100:
                break
        self.assertGreater(self.sharp_edges((0, 13, 150, 13), origin), 100)

    def test_text_drawn_at_the_screen_resolution(self):
        self.play([4], lambda s: s['captions'] == ',,,,X,,,,')
        self.assertGreater(self.sharp_edges(cell_box(4)), 20)
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown', 'the About window')
        self.assert_about_text_sharp()

    def test_text_drawn_again_when_the_density_changes(self):
        # As when the player zooms in: the About window drawn at 1x, then shown at 2x.
        self.cdp('Emulation.setDeviceMetricsOverride', width=self.width, height=self.height, deviceScaleFactor=1,
                 mobile=False)
        self.open()
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown', 'the About window')
        deadline = time.monotonic() + 10
        while self.driver.execute_script('return document.querySelector(".tool canvas").width') != 265:
            self.assertLess(time.monotonic(), deadline, 'the About text was never drawn at 1x')
            time.sleep(0.02)
        self.cdp('Emulation.setDeviceMetricsOverride', width=self.width, height=self.height, deviceScaleFactor=2,
                 mobile=False)
        self.assert_about_text_sharp()


class AccessibilityTree(PageTest):
    def tree(self):
        nodes = self.cdp('Accessibility.getFullAXTree')['nodes']
        return [n for n in nodes if not n.get('ignored')]

    @staticmethod
    def named(nodes, role):
        return [n['name']['value'] for n in nodes if n['role']['value'] == role]

    @staticmethod
    def live(node):
        return {p['name']: p['value'].get('value') for p in node.get('properties', [])}.get('live')

    def test_cells_named_by_what_they_hold_and_the_result_announced(self):
        names = test_data.CELL_NAMES
        cells = [name + ': empty' for name in names]
        self.assertEqual(self.named(self.tree(), 'button'), cells + ['New Game'])
        for cell in WIN_TOP_ROW:
            self.click_cell(cell)
        self.wait_for(lambda s: s['result'] == 'Player-1 Winner!', 'the win')
        nodes = self.tree()
        self.assertEqual(self.named(nodes, 'button')[:6],
                         [name + ': ' + mark for name, mark in zip(names, ['X', 'X', 'X', 'O', 'O', 'empty'])])
        by_id = {n['nodeId']: n for n in nodes}
        announced = {by_id[child]['name']['value']: self.live(n) for n in nodes for child in n.get('childIds', [])
                     if child in by_id and by_id[child]['role']['value'] == 'StaticText'}
        # One polite live region says the winning mark and the result, without the turn; the labels only show.
        self.assertEqual(announced.get('Top right cell: X. Player-1 Winner!'), 'polite')
        self.assertEqual([text for text, live in announced.items() if live], ['Top right cell: X. Player-1 Winner!'])

    def test_each_move_announced_as_its_mark_then_the_turn(self):
        region = 'return [...document.querySelectorAll("[aria-live]")].map(e => e.textContent)'
        # The turn at the start, said as the window first shows.
        self.assertEqual(self.driver.execute_script(region), ['Player-1.'])
        for cell, said in ((0, 'Top left cell: X. Player-2.'), (3, 'Middle left cell: O. Player-1.')):
            self.click_cell(cell)
            self.assertEqual(self.driver.execute_script(region), [said])
        # A click on a taken cell changes nothing, and says nothing new.
        self.click_cell(0)
        self.assertEqual(self.driver.execute_script(region), ['Middle left cell: O. Player-1.'])

    def test_about_window_read_as_text(self):
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown', 'the About window')
        nodes = self.tree()
        self.assertIn(test_data.ABOUT_TITLE, self.named(nodes, 'dialog'))
        self.assertIn('Photograph of a grimacing face', self.named(nodes, 'image'))
        texts = self.named(nodes, 'StaticText')
        self.assertEqual([text for text in texts if text in ABOUT_TEXT], ABOUT_TEXT)
        self.assertIn('www.tolmar.example', texts)
        # What it says is its description, read when it opens.
        dialog, = [n for n in nodes if n['role']['value'] == 'dialog']
        description = dialog.get('description', {}).get('value', '')
        for line in ABOUT_TEXT:
            self.assertIn(' '.join(line.split()), description)

    def test_menu_items_named_in_whole_words(self):
        game = ['New Game', 'Undo', 'Redo', 'Opponent', 'Show Score', 'Alternate Who Starts', 'Exit']
        for title, items, checks in ((1, game, ['Show Score', 'Alternate Who Starts']), (2, ['About'], [])):
            with self.subTest(menu=title):
                self.click('main .menu:nth-of-type(%d) > button' % title)
                self.wait_for(lambda s: self.driver.execute_script(
                    'return !document.querySelector(arguments[0]).hidden',
                    'main .menu:nth-of-type(%d) .popup' % title), 'the menu open')
                nodes = self.tree()
                # The tree lists a submenu's item after the items of its menu: the order is the screen's, below.
                self.assertCountEqual(self.named(nodes, 'menuitem'),
                                      ['Game', 'Other'] + [item for item in items if item not in checks])
                self.assertEqual(self.named(nodes, 'menuitemcheckbox'), checks)
                # On screen too: each piece of a caption (before, the underlined letter, after) touches the next.
                shown = self.driver.execute_script(
                    """
                    return [...document.querySelectorAll(arguments[0])].filter(i => i.getClientRects().length)
                        .map(i => [i.firstElementChild.textContent, [...i.firstElementChild.children].map(e => {
                            const r = e.getBoundingClientRect(); return [e.tagName, r.left, r.right]; })]);""",
                    'main .menu:nth-of-type(%d) .popup button' % title)
                self.assertEqual([caption for caption, _ in shown], items)
                for _, pieces in shown:
                    self.assertEqual([p[0] for p in pieces], ['SPAN', 'U', 'SPAN'])
                    for before, after in zip(pieces, pieces[1:]):
                        self.assertLess(abs(after[1] - before[2]), 1, pieces)
                self.keys(Keys.ESCAPE)


# For each caption of an open menu (its title, then its items): the caption's box in CSS pixels, what it reads
# and its underlined letter, and where the catalogue's text puts that letter, measured in the caption's face.
CAPTIONS = """
const menu = document.querySelector(arguments[0]);
const measure = document.createElement('canvas').getContext('2d');
return [menu.querySelector(':scope > button'),
        ...menu.querySelectorAll('.popup > button > span:first-child, .popup > .submenu > button > span:first-child')]
    .map((caption, index) => {
        const [before, key] = arguments[1][index];
        const style = getComputedStyle(caption);
        measure.font = style.fontStyle + ' ' + style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
        const start = caption.firstElementChild.getBoundingClientRect().left;
        const box = caption.getBoundingClientRect();
        return {box: [box.left, box.top, box.width, box.height], text: caption.textContent,
                underlined: caption.querySelector('u').textContent,
                letter: [start + measure.measureText(before).width, start + measure.measureText(before + key).width]};
    });
"""
# How far, in CSS pixels, a drawn edge may stand from the measured one: the pixel it is rounded to, and its
# anti-aliased edge. The narrowest underlined letter, the Ukrainian I, is three pixels wide.
SLACK = 1.5


class TranslatedMenus(SpokenPageTest):
    """Each menu caption of every catalogue drawn as one word, its access key's letter underlined: the
    underline and the letter's own ink, each found as what changes in the screenshot when it alone goes, lie
    where the catalogue's text puts that letter."""

    width, height = 601, 421
    MENUS = (('&Game', '&New Game', '&Undo', '&Redo', '&Opponent', '&Show Score', '&Alternate Who Starts', '&Exit'),
             ('&Other', '&About'))

    def changed(self, before, after, box, what):
        """The bounding box, in CSS pixels, of the device pixels inside `box` that differ between two shots."""
        left, top, width, height = (round(v * self.scale) for v in box)
        region = (left, top, left + width, top + height)
        found = ImageChops.difference(before.crop(region), after.crop(region)).getbbox()
        self.assertIsNotNone(found, what)
        return [(v + offset) / self.scale for v, offset in zip(found, (left, top, left, top))]

    def restyle(self, menu, style):
        self.driver.execute_script(
            'document.querySelectorAll(arguments[0]).forEach(u => { u.style.cssText = arguments[1]; })',
            menu + ' u', style)

    def test_each_menu_s_letter_underlined_where_the_catalogue_puts_it(self):
        for language in ['en'] + catalogues.languages():
            speak(self, catalogues.browser_tag(language))
            self.open(ready=False)
            self.wait_for(lambda s: s['shown'] and s['fonts'] == 'loaded' and s['turn'], 'the main window')
            captions = catalogues.menu_captions(language)
            for number, menu in enumerate(self.MENUS, 1):
                with self.subTest(language=language, menu=menu[0]):
                    selector = 'main .menu:nth-of-type(%d)' % number
                    self.click(selector + ' > button')
                    self.wait_for(lambda s: self.driver.execute_script(
                        'return !document.querySelector(arguments[0]).hidden', selector + ' .popup'), 'the menu open')
                    # A caption the catalogue does not translate yet shows in English, as the game shows it.
                    expected = [captions.get(c) or catalogues.Caption(c) for c in menu]
                    drawn = self.driver.execute_script(CAPTIONS, selector, [[c.before, c.key] for c in expected])
                    self.assertEqual([(d['text'], d['underlined']) for d in drawn],
                                     [(c.text, c.key) for c in expected])
                    shots = [self.screenshot()]
                    for style in ('text-decoration: none', 'text-decoration: none; color: transparent'):
                        self.restyle(selector, style)
                        shots.append(self.screenshot())
                    self.restyle(selector, '')
                    for caption, seen in zip(expected, drawn):
                        line = self.changed(shots[0], shots[1], seen['box'], (caption, 'underline', seen))
                        ink = self.changed(shots[1], shots[2], seen['box'], (caption, 'letter', seen))
                        start, end = seen['letter']
                        # The underline runs the letter's width, and no further, below its top.
                        self.assertLessEqual(abs(line[0] - start), SLACK, (caption, line, seen['letter']))
                        self.assertLessEqual(abs(line[2] - end), SLACK, (caption, line, seen['letter']))
                        self.assertGreater(line[1], ink[1], (caption, line, ink))
                        # The letter's ink lies over its own place, not its neighbours'.
                        self.assertGreaterEqual(ink[0], start - SLACK, (caption, ink, seen['letter']))
                        self.assertLessEqual(ink[2], end + SLACK, (caption, ink, seen['letter']))
                    self.keys(Keys.ESCAPE)


class TranslatedMenusAtTwice(TranslatedMenus):
    scale = 2


class Unchanged(PageTest):
    def test_the_win_is_the_readme_picture_pixel_for_pixel(self):
        for cell in WIN_TOP_ROW:
            self.click_cell(cell)
        self.wait_for(lambda s: s['result'] == 'Player-1 Winner!', 'the win')
        self.driver.execute_script('document.activeElement.blur()')
        left, top, width, height = self.box('main.window')
        shot = self.screenshot().crop((round(left), round(top), round(left + width), round(top + height)))
        with Image.open(os.path.join(SOURCE, 'docs', 'screenshot-web.png')) as picture:
            expected = picture.convert('RGB')
        self.assertEqual(shot.size, expected.size)
        self.assertIsNone(ImageChops.difference(shot, expected).getbbox())


class ForcedColours(ScreenReading):
    """Forced colours take every colour and shadow away: the edges must come back in system colours, and the
    end of the game be shown by more than colour."""

    def setUp(self):
        self.cdp('Emulation.setEmulatedMedia', features=[{'name': 'forced-colors', 'value': 'active'}])
        super().setUp()

    def tearDown(self):
        self.cdp('Emulation.setEmulatedMedia', features=[])

    def system_colour(self, name):
        rgb = self.driver.execute_script(
            'const e = document.createElement("div"); e.style.color = arguments[0]; document.body.append(e);'
            'const c = getComputedStyle(e).color; e.remove(); return c;', name)
        return tuple(int(v) for v in rgb[rgb.index('(') + 1:-1].split(','))

    def edges(self, index):
        """The middle pixel of each of a cell's four edges, and of its face."""
        left, top, width, height = cell_box(index)
        return [self.pixel(left, top + 16), self.pixel(left + 32, top + 16), self.pixel(left + 16, top),
                self.pixel(left + 16, top + 32)], self.pixel(left + 10, top + 10)

    def marked(self, index, colour):
        left, top, _, _ = cell_box(index)
        return self.count((left + 1, top + 1, 31, 31), colour)

    def test_edges_of_the_nine_cells_and_the_end_marked_without_colour(self):
        self.assertTrue(self.driver.execute_script('return matchMedia("(forced-colors: active)").matches'))
        text, face = (self.system_colour(n) for n in ('ButtonText', 'ButtonFace'))
        self.assertNotEqual(text, face)
        self.shot()
        for index in range(9):
            edges, inside = self.edges(index)
            self.assertEqual((edges, inside), ([text] * 4, face), index)

        for moves, result, lit in ((WIN_TOP_ROW, 'Player-1 Winner!', {0, 1, 2}), (DRAW, 'No Winners!', set(range(9)))):
            with self.subTest(result=result):
                self.open()
                self.play(moves, lambda s: s['result'] == result)
                # A frame of the text's colour, three pixels thick and more inside each marked cell, none in the others.
                for index in range(9):
                    self.assertEqual(self.marked(index, text) >= 3 * 4 * 25, index in lit, index)
                # Taken to grey, the marked cells still stand out from the others.
                grey = self.image.convert('L')
                if len(lit) < 9:
                    ox, oy = self.origin
                    band = [grey.getpixel((round(ox + cell_box(i)[0] + 2), round(oy + cell_box(i)[1] + 16)))
                            for i in range(9)]
                    self.assertEqual({band[i] for i in lit} & {band[i] for i in set(range(9)) - lit}, set())


if __name__ == '__main__':
    unittest.main()
