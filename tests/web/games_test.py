"""Whole games on the page, played with the mouse and the keyboard."""

import unittest

import test_data
from selenium.webdriver.common.action_chains import ActionChains

from page_harness import Keys, PageTest
from page_state import BUTTON_FACE_SCRIPT


class Games(PageTest):
    def button_face(self):
        return self.driver.execute_script(BUTTON_FACE_SCRIPT)

    def play(self, moves):
        for turn, cell in enumerate(moves):
            self.click_cell(cell)
            self.wait_for(lambda s: s['captions'].split(',')[cell] == 'XO'[turn % 2],
                          'mark %d on cell %d' % (turn, cell))

    def assert_new_game(self):
        face = self.button_face()
        self.wait_for(lambda s: s['captions'] == ',' * 8 and s['colours'] == [face] * 9 and not any(s['disabled'])
                      and s['turn'] == 'Player-1' and s['result'] == '' and s['smileys'] == [False, False],
                      'an empty board with Player-1 to move')

    def test_the_table_of_games(self):
        self.play_the_table_of_games(self.button_face(), lambda: self.click('main .client > button:nth-of-type(10)'))

    def test_taken_and_locked_cells_place_nothing(self):
        self.play([4])
        self.click_cell(4)
        self.click_cell(0)
        state = self.wait_for(lambda s: s['captions'] == 'O,,,,X,,,,', 'O beside the X')
        self.assertEqual(state['turn'], 'Player-1')
        self.play([1, 2, 7])
        won = self.wait_for(lambda s: s['result'] == 'Player-1 Winner!', 'the win')
        for cell in (5, 6, 4):
            self.click_cell(cell)
        self.click('main .client > button:nth-of-type(10)')
        self.assert_new_game()
        self.assertEqual(won['captions'], 'O,X,O,,X,,,X,')

    def test_new_game_from_every_state(self):
        starts = {
            'an empty board': [],
            'X to move': [0, 4],
            'O to move': [0],
            'a win': [0, 3, 1, 4, 2],
            'a draw': [0, 1, 2, 4, 3, 5, 7, 6, 8],
        }
        commands = {
            'the button': lambda: self.click('main .client > button:nth-of-type(10)'),
            'the menu': lambda: self.menu(1, 1),
            'the menu keys': lambda: (self.chord(Keys.ALT, 'g'), self.keys('n')),
            # Headless Chromium passes Ctrl+N on to the page, as a browser's tab does not.
            'Ctrl+N': lambda: self.chord(Keys.CONTROL, 'n'),
        }
        for start, moves in starts.items():
            self.open()
            for command, run in commands.items():
                with self.subTest(start=start, command=command):
                    self.play(moves)
                    run()
                    self.assert_new_game()

    def test_keyboard_play_in_tab_order(self):
        order = test_data.CELL_NAMES
        self.wait_for(lambda s: s['focus'] == order[0] + ': empty', 'the first cell focused')
        for name in order[1:]:
            self.keys(Keys.TAB)
            self.wait_for(lambda s: s['focus'] == name + ': empty', name + ' focused')
        self.keys(Keys.TAB)
        self.wait_for(lambda s: s['focus'] == 'New Game', 'New Game focused')
        self.chord(Keys.SHIFT, Keys.TAB)
        self.keys(Keys.SPACE)
        self.wait_for(lambda s: s['captions'] == ',,,,,,,,X', 'X from Space')
        self.chord(Keys.SHIFT, Keys.TAB)
        self.keys(Keys.ENTER)
        self.wait_for(lambda s: s['captions'] == ',,,,,,,O,X' and s['focus'] == order[7] + ': O',
                      'O from Enter')
        self.chord(Keys.SHIFT, Keys.TAB)
        self.keys(Keys.SPACE, Keys.SPACE)
        self.wait_for(lambda s: s['captions'] == ',,,,,,X,O,X' and s['turn'] == 'Player-2', 'one X from two Spaces')

    def test_menus_by_keyboard(self):
        self.play([0])
        self.chord(Keys.ALT, 'g')
        self.wait_for(lambda s: s['focus'] == 'New Game', 'the Game menu open on New Game')
        # Down to the next item, greyed or not; up past the first item round to the last.
        self.keys(Keys.ARROW_DOWN)
        self.wait_for(lambda s: s['focus'] == 'Undo', 'Undo')
        self.keys(Keys.ARROW_UP, Keys.ARROW_UP)
        self.wait_for(lambda s: s['focus'] == 'Exit', 'Exit')
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda s: s['focus'] == test_data.CELL_NAMES[0] + ': X',
                      'the menu closed, the focus back on the board')
        self.chord(Keys.ALT, 'g')
        self.keys(Keys.ARROW_RIGHT)
        self.wait_for(lambda s: s['focus'] == 'About', 'the Other menu open on About')
        self.keys(Keys.ENTER)
        self.wait_for(lambda s: s['about'] == 'shown' and s['focus'] == 'OK', 'the About window, OK focused')
        self.keys(Keys.SPACE)
        self.wait_for(lambda s: s['about'] == 'hidden' and s['captions'] == 'X,,,,,,,,'
                      and s['focus'] == 'Top left cell: X', 'About hidden by OK, the focus back where it was')
        # Alt held through the item's letter too, as a screen reader lets it through: Alt+O, Alt+A.
        self.driver.find_element('css selector', self.cell(4)).click()
        self.wait_for(lambda s: s['focus'] == 'Centre cell: O', 'O in the centre')
        ActionChains(self.driver).key_down(Keys.ALT).send_keys('o').send_keys('a').key_up(Keys.ALT).perform()
        self.wait_for(lambda s: s['about'] == 'shown' and s['focus'] == 'OK', 'About from Alt+O, Alt+A')
        self.keys(Keys.ESCAPE)
        self.wait_for(lambda s: s['about'] == 'hidden' and s['focus'] == 'Centre cell: O',
                      'About closed by Escape, the focus back on the centre')


if __name__ == '__main__':
    unittest.main()
