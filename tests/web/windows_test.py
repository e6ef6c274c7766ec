"""The About window, the end of the game, and a page that cannot run it."""

import unittest

import test_data
from page_harness import EXIT_ITEM, Keys, PageTest

# The lines the About window prints, without the empty ones.
ABOUT_TEXT = [line for line in test_data.ABOUT_LETTER if line]
ENDED = 'The game has ended.'


class Windows(PageTest):
    width, height = 1000, 500

    def about(self):
        self.menu(2, 1)
        return self.wait_for(lambda s: s['about'] == 'shown' and s['focus'] == 'OK', 'the About window, OK focused')

    def printed(self):
        return self.driver.execute_script(
            'return [...document.querySelectorAll(".tool .printed-text p")].map(p => p.textContent);')

    def test_about_shown_hidden_and_shown_again_where_it_was(self):
        # The page keeps the title's spaces as no-break spaces.
        self.assertEqual(self.state()['title'], test_data.MAIN_TITLE.replace(' ', '\u00a0'))
        first = self.about()
        left, top, width, height = self.box('.tool')
        self.assertAlmostEqual(left + width / 2, self.width / 2, delta=1)
        self.assertAlmostEqual(top + height / 2, self.height / 2, delta=1)
        self.assertEqual(self.printed(), ABOUT_TEXT)

        self.click('.tool .client > button')
        self.wait_for(lambda s: s['about'] == 'hidden', 'About hidden by OK')
        self.about()
        self.wait_for(lambda s: s['aboutPlace'] == first['aboutPlace'] and s['windows'] == 2, 'the same window')

        # Dragged by its title bar off the board, it leaves the board to play on: it is not modal.
        self.mouse(left + 40, top + 8, 'mousePressed')
        self.mouse(left + 340, top + 30, 'mouseMoved')
        self.mouse(left + 340, top + 30, 'mouseReleased')
        moved = ['%dpx' % round(left + 300), '%dpx' % round(top + 22)]
        self.wait_for(lambda s: s['aboutPlace'] == moved, 'About dragged 300 right and 22 down')
        self.click_cell(8)
        self.wait_for(lambda s: s['captions'] == ',,,,,,,,X' and s['about'] == 'shown', 'X with About open')
        self.click('.tool .close')
        self.wait_for(lambda s: s['about'] == 'hidden', 'About hidden by its close box')
        self.about()
        state = self.wait_for(lambda s: s['aboutPlace'] == moved, 'About where it was left')
        self.assertEqual((state['windows'], self.printed()), (2, ABOUT_TEXT))

    def test_tab_goes_round_about_and_the_menus_are_named(self):
        self.about()
        for backwards in (False, True, False):
            if backwards:
                self.chord(Keys.SHIFT, Keys.TAB)
            else:
                self.keys(Keys.TAB)
            self.wait_for(lambda s: s['focus'] == 'OK' and s['about'] == 'shown', 'the focus kept in About')
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda s: s['about'] == 'hidden', 'About closed by Escape after Tab')
        self.assertEqual(self.driver.execute_script(
            'return [...document.querySelectorAll("[role=menu]")].map(m => m.getAttribute("aria-label"));'),
            ['Game', 'Opponent', 'Other'])

    def test_a_heading_to_jump_to_drawn_nowhere(self):
        heading = self.driver.execute_script(
            'const h = [...document.querySelectorAll("h1")]; const box = h[0].getBoundingClientRect();'
            'return [h.map(e => e.textContent), box.width * box.height <= 1];')
        self.assertEqual(heading, [['Vantrel'], True])

    def test_exit_ends_the_game(self):
        for about_open in (False, True):
            with self.subTest(about_open=about_open):
                self.open()
                self.click_cell(4)
                if about_open:
                    self.about()
                self.menu(1, EXIT_ITEM)
                self.wait_for(lambda s: s['windows'] == 0 and s['notice'] == [ENDED] and s['focus'] == 'Play again',
                              'the ending line, and the button beside it focused')
                # Keys that would act on the game find nothing to deliver to.
                self.chord(Keys.ALT, 'g')
                self.keys('n')
                self.chord(Keys.CONTROL, 'n')
                self.assertEqual(self.state()['notice'], [ENDED])
                self.assertEqual(self.driver.execute_script(
                    'return [...document.querySelectorAll("button")].map(b => b.textContent)'), ['Play again'])
                left, top, width, height = self.box('.again')
                line = self.box('.notice')
                self.assertLess(abs((top + height / 2) - (line[1] + line[3] / 2)), 12, 'beside the line')
                self.keys(Keys.SPACE)
                self.wait_for(lambda s: s['shown'] and s['turn'] == 'Player-1' and s['notice'] == [],
                              'a new game after Play again')

    def test_an_escaping_error_ends_the_game_with_a_message(self):
        self.click_cell(0)
        self.driver.execute_script('window._vantrel_click(7, 0, 0);')
        state = self.wait_for(lambda s: s['windows'] == 0 and s['notice'], 'the failure line')
        self.assertEqual(state['notice'], ['Vantrel must end: an event for a window that does not exist.'])

    def test_pages_that_cannot_run_the_game_say_so(self):
        no_wasm = self.cdp('Page.addScriptToEvaluateOnNewDocument', source='delete window.WebAssembly;')
        self.open(ready=False)
        self.wait_for(lambda s: s['notice'] == ['This browser cannot run Vantrel: open the page in a current browser.']
                      and s['windows'] == 0, 'the line about WebAssembly')
        self.cdp('Page.removeScriptToEvaluateOnNewDocument', identifier=no_wasm['identifier'])

        self.cdp('Network.enable')
        try:
            for blocked in ('*/vantrel.wasm', '*/vantrel.js'):
                with self.subTest(blocked=blocked):
                    self.cdp('Network.setBlockedURLs', urls=[blocked])
                    self.driver.get_log('browser')
                    self.open(ready=False)
                    state = self.wait_for(lambda s: len(s['notice']) == 1 and s['windows'] == 0,
                                          'the line about the module')
                    # The player reads what to do; the cause is for the console.
                    self.assertEqual(state['notice'], ['Vantrel could not start: reload the page to try again.'])
                    self.assertEqual(self.driver.execute_script('return document.querySelectorAll("button").length'),
                                     0)
                    self.assertTrue([e for e in self.driver.get_log('browser') if 'Vantrel: ' in e['message']])
        finally:
            self.cdp('Network.setBlockedURLs', urls=[])
            self.cdp('Network.disable')

        self.cdp('Emulation.setScriptExecutionDisabled', value=True)
        try:
            self.open(ready=False)
            # Only where scripts do not run is the noscript's content a paragraph of its own.
            snapshot = self.cdp('DOMSnapshot.captureSnapshot', computedStyles=[])
            names = [snapshot['strings'][n] for n in snapshot['documents'][0]['nodes']['nodeName']]
            self.assertIn('Vantrel needs JavaScript: turn it on for this page, then reload it.', snapshot['strings'])
            self.assertEqual((names.count('P'), names.count('MAIN')), (1, 0))
        finally:
            self.cdp('Emulation.setScriptExecutionDisabled', value=False)


if __name__ == '__main__':
    unittest.main()
