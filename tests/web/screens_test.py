"""The page on every screen: emulated phones and a tablet played by real touch
events, the window scaled to fill the viewport; small viewports that scale it
down so that nothing scrolls sideways; desktops at the design's size; the
About window kept inside the viewport through resizes and rotations."""

import math
import unittest

from page_harness import Keys, PageTest

WIN_TOP_ROW = [0, 3, 1, 4, 2]
DRAW = [0, 1, 2, 4, 3, 5, 7, 6, 8]
DESIGN = (353, 285)
# Every target of the page that a touch can reach, with its box in CSS pixels of the viewport.
TARGETS = """
const reachable = b => { const r = b.getBoundingClientRect();
                         const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
                         return !!top && b.contains(top); };
return [...document.querySelectorAll('button')].filter(b => b.offsetParent && !b.disabled && reachable(b))
    .map(b => { const r = b.getBoundingClientRect(); return [b.getAttribute('aria-label') || b.textContent,
                                                             r.left, r.top, r.width, r.height]; });
"""
LAYOUT = """
const root = document.documentElement;
const box = e => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; };
const tool = document.querySelector('.window.tool:not([hidden])');
return {view: [root.clientWidth, root.clientHeight], scroll: [root.scrollWidth, root.scrollHeight],
        main: box(document.querySelector('main.window')), about: tool ? box(tool) : null,
        focusInAbout: !!tool && tool.contains(document.activeElement)};
"""


def centre(box):
    left, top, width, height = box
    return left + width / 2, top + height / 2


def rect_circle_distance(box, point):
    left, top, width, height = box
    x, y = point
    return math.hypot(max(left - x, 0, x - left - width), max(top - y, 0, y - top - height))


class Screens(PageTest):
    def emulate(self, width, height, scale, touch):
        self.cdp('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=scale,
                 mobile=touch, screenOrientation={'type': 'portraitPrimary' if height > width else 'landscapePrimary',
                                                  'angle': 0 if height > width else 90})
        self.cdp('Emulation.setTouchEmulationEnabled', enabled=touch, maxTouchPoints=5 if touch else 1)
        self.width, self.height, self.scale = width, height, scale

    def layout(self):
        return self.driver.execute_script(LAYOUT)

    def touch(self, selector):
        x, y = centre(self.box(selector))
        self.cdp('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': x, 'y': y}])
        self.cdp('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def assert_fills(self, layout, coarse):
        view_width, view_height = layout['view']
        left, top, width, height = layout['main']
        self.assertLessEqual(layout['scroll'][0], view_width, 'no sideways scrolling')
        self.assertAlmostEqual(width / height, DESIGN[0] / DESIGN[1], delta=0.01)
        self.assertGreaterEqual(left, 0)
        self.assertLessEqual(left + width, view_width)
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(top + height, view_height)
        if coarse:
            # As large as fits: the window meets the viewport on one side, in both directions.
            self.assertGreaterEqual(max(width / (view_width - 2), height / (view_height - 2)), 0.995)

    def assert_frame_on_screen(self, layout):
        """The window's frame, read off a screenshot against the white page, where the layout says it is."""
        image = self.screenshot()
        left, top, width, height = layout['main']
        row = round((top + height * 0.75) * self.scale)
        drawn = [x for x in range(image.size[0]) if image.getpixel((x, row)) != (255, 255, 255)]
        self.assertLessEqual(abs(drawn[0] / self.scale - (left - 1)), 1.5)
        self.assertLessEqual(abs(drawn[-1] / self.scale - (left + width)), 1.5)

    def assert_targets_big_or_spaced(self):
        """Each target at least 24 by 24 CSS pixels, or a circle of 24 about its centre clear of every other
        target and of the circles of the other small ones."""
        targets = self.driver.execute_script(TARGETS)
        small = [t for t in targets if t[3] < 23.99 or t[4] < 23.99]
        for name, *box in small:
            point = centre(box)
            for other, *other_box in targets:
                if other_box == box:
                    continue
                self.assertGreaterEqual(rect_circle_distance(other_box, point), 12, (name, other))
                if [other, *other_box] in small:
                    self.assertGreaterEqual(math.dist(point, centre(other_box)), 24, (name, other))

    def play(self, moves, result):
        for cell in moves:
            self.touch(self.cell(cell))
        self.wait_for(lambda s: s['result'] == result, result)

    def test_phones_and_a_tablet_played_by_touch(self):
        for width, height, scale in ((320, 568, 2), (360, 640, 3), (844, 390, 3), (768, 1024, 2)):
            with self.subTest(device=(width, height, scale)):
                self.emulate(width, height, scale, touch=True)
                self.open()
                self.assertTrue(self.driver.execute_script('return matchMedia("(pointer: coarse)").matches'))
                layout = self.layout()
                self.assert_fills(layout, coarse=True)
                self.assert_frame_on_screen(layout)
                self.assert_targets_big_or_spaced()

                self.play(WIN_TOP_ROW, 'Player-1 Winner!')
                self.touch('main .client > button:nth-of-type(10)')
                self.wait_for(lambda s: s['captions'] == ',' * 8 and s['result'] == '', 'New Game by its button')
                self.play(DRAW, 'No Winners!')
                # With Game open, a touch on Other switches to Other, as a click on the desktop does.
                self.touch('main .menu:nth-of-type(1) > button')
                self.touch('main .menu:nth-of-type(2) > button')
                self.wait_for(lambda s: self.driver.execute_script(
                    'const [game, other] = document.querySelectorAll("main .menu .popup");'
                    'return game.hidden && !other.hidden;'), 'Other open in place of Game')
                self.touch('main .menu:nth-of-type(2) > button')
                self.wait_for(lambda s: self.driver.execute_script(
                    'return [...document.querySelectorAll("main .menu .popup")].every(p => p.hidden);'),
                    'Other closed by a touch on its title')
                self.touch('main .menu:nth-of-type(1) > button')
                self.assert_targets_big_or_spaced()
                self.touch('main .menu:nth-of-type(1) .popup > button:nth-of-type(1)')
                self.wait_for(lambda s: s['captions'] == ',' * 8 and s['result'] == '', 'New Game from its menu')

                self.touch('main .menu:nth-of-type(2) > button')
                self.touch('main .menu:nth-of-type(2) .popup > button:nth-of-type(1)')
                self.wait_for(lambda s: s['about'] == 'shown' and s['focus'] == 'OK', 'About, OK focused')
                layout = self.layout()
                left, top, about_width, about_height = layout['about']
                self.assertTrue(0 <= left and left + about_width <= width and 0 <= top
                                and top + about_height <= height, layout)
                self.assert_targets_big_or_spaced()
                self.touch('.tool .client > button')
                self.wait_for(lambda s: s['about'] == 'hidden', 'About closed by OK')
                self.play([4], '')

    def test_rotated_with_about_open(self):
        self.emulate(844, 390, 3, touch=True)
        self.open()
        self.touch(self.cell(4))
        self.wait_for(lambda s: s['captions'] == ',,,,X,,,,', 'X in the centre')
        self.touch('main .menu:nth-of-type(2) > button')
        self.touch('main .menu:nth-of-type(2) .popup > button:nth-of-type(1)')
        self.wait_for(lambda s: s['about'] == 'shown' and s['focus'] == 'OK', 'About, OK focused')
        self.emulate(360, 640, 3, touch=True)
        self.wait_for(lambda s: self.layout()['main'][2] < 360, 'the window refitted to the portrait screen')
        layout = self.layout()
        self.assert_fills(layout, coarse=True)
        left, top, width, height = layout['about']
        self.assertTrue(0 <= left and left + width <= 360 and 0 <= top and top + height <= 640, layout)
        self.assertTrue(layout['focusInAbout'])
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda s: s['about'] == 'hidden' and s['focus'] == 'Centre cell: X',
                      'About closed by Escape, the focus back on the centre cell')

    def test_small_viewports_scale_the_window_down(self):
        # A narrow window, and 400 % zoom at 1280 by 800; a fine pointer in both.
        for width, height, scale in ((320, 480, 1), (320, 200, 4)):
            with self.subTest(viewport=(width, height, scale)):
                self.emulate(width, height, scale, touch=False)
                self.open()
                layout = self.layout()
                self.assert_fills(layout, coarse=False)
                self.assertLess(layout['main'][2], DESIGN[0])
                self.assert_frame_on_screen(layout)
                self.click(self.cell(0))
                self.wait_for(lambda s: s['captions'] == 'X,,,,,,,,', 'X placed by the mouse')
                self.menu(1, 1)
                self.wait_for(lambda s: s['captions'] == ',' * 8, 'New Game')

    def test_desktops_show_the_design_size(self):
        for width, height in ((1280, 800), (360, 290)):
            with self.subTest(viewport=(width, height)):
                self.emulate(width, height, 1, touch=False)
                self.open()
                self.assertEqual(self.layout()['main'][2:], list(DESIGN))

    def test_about_kept_inside_through_resizes_and_otherwise_where_it_was(self):
        self.emulate(1000, 600, 1, touch=False)
        self.open()
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown', 'About')
        left, top, width, height = self.box('.tool')
        # Dragged against the bottom right corner: no further than the viewport's edge.
        self.mouse(left + 40, top + 8, 'mousePressed')
        self.mouse(left + 900, top + 500, 'mouseMoved')
        self.mouse(left + 900, top + 500, 'mouseReleased')
        dragged = self.box('.tool')
        self.assertEqual([round(v) for v in dragged[:2]], [1000 - round(width), 600 - round(height)])

        self.emulate(800, 500, 1, touch=False)
        self.wait_for(lambda s: self.box('.tool')[:2] == [800 - round(width), 500 - round(height)],
                      'About brought back inside the smaller viewport')
        self.emulate(1000, 600, 1, touch=False)
        self.click(self.cell(0))
        self.wait_for(lambda s: s['captions'] == 'X,,,,,,,,', 'X with About open')
        self.assertEqual(self.box('.tool')[:2], [800 - round(width), 500 - round(height)], 'About stays put')


if __name__ == '__main__':
    unittest.main()
