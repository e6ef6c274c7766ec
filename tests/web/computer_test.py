"""The page's address asks for the computer, the score and alternating first
moves; games against each level with the mouse, and Ctrl+Z, Ctrl+Y and
Ctrl+Shift+Z with the keyboard."""

import unittest

from selenium.webdriver.common.action_chains import ActionChains

from page_harness import Keys, PageTest

LINES = [(0, 1, 2), (3, 4, 5), (6, 7, 8), (0, 3, 6), (1, 4, 7), (2, 5, 8), (0, 4, 8), (2, 4, 6)]
TITLE = 'Vantrel' + '\u00a0' * 38 + 'Version\u00a01.02'


def board(state):
    return ''.join(c or '.' for c in state['captions'].split(','))


def winner(marks):
    for a, b, c in LINES:
        if marks[a] != '.' and marks[a] == marks[b] == marks[c]:
            return marks[a]
    return None


def over(marks):
    return winner(marks) is not None or '.' not in marks


class AgainstTheComputer(PageTest):
    def settled(self, person):
        """Waits until the person is to move again, or the game is over."""
        def answered(state):
            marks = board(state)
            xs, os = marks.count('X'), marks.count('O')
            return over(marks) or (xs == os if person == 'X' else xs == os + 1)
        return board(self.wait_for(answered, 'the computer\'s answer'))

    def play_out(self, person):
        marks = self.settled(person)
        while not over(marks):
            cell = marks.index('.')
            self.click_cell(cell)
            self.wait_for(lambda s, c=cell: board(s)[c] == person, 'the person\'s mark on cell %d' % cell)
            marks = self.settled(person)
        return marks

    def test_each_level_from_each_seat(self):
        for level in ('easy', 'fair', 'perfect'):
            for computer, person in (('O', 'X'), ('X', 'O')):
                with self.subTest(level=level, computer=computer):
                    self.open('index.html?computer=%s&computer-plays=%s&computer-delay-ms=0' % (level, computer),
                              ready=False)
                    self.wait_for(lambda s: s['shown'] and s['fonts'] == 'loaded', 'the main window')
                    marks = self.play_out(person)
                    self.assertTrue(over(marks), marks)
                    if level == 'perfect':
                        self.assertNotEqual(winner(marks), person, marks)
                    result = {'X': 'Player-1 Winner!', 'O': 'Player-2 Winner!', None: 'No Winners!'}[winner(marks)]
                    self.wait_for(lambda s: s['result'] == result, result)

    def test_clicks_wait_for_the_computer_and_undo_takes_back_both_moves(self):
        self.open('index.html?computer=perfect&computer-delay-ms=2000')
        self.click_cell(4)
        self.wait_for(lambda s: board(s) == '....X....', 'the person\'s X')
        self.click_cell(0)
        self.click_cell(8)
        replied = self.wait_for(lambda s: 'O' in board(s), 'the computer\'s O')
        self.assertEqual(board(replied).count('X'), 1, board(replied))
        self.assertEqual(replied['turn'], 'Player-1')
        self.chord(Keys.CONTROL, 'z')
        self.wait_for(lambda s: board(s) == '.........' and s['turn'] == 'Player-1', 'Ctrl+Z: the empty board')
        self.chord(Keys.CONTROL, 'y')
        self.wait_for(lambda s: board(s) == board(replied), 'Ctrl+Y: both moves again')
        self.chord(Keys.CONTROL, 'z')
        self.wait_for(lambda s: board(s) == '.........', 'Ctrl+Z again')
        ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys('z') \
            .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
        self.wait_for(lambda s: board(s) == board(replied), 'Ctrl+Shift+Z: both moves again')

    def test_two_people_undo_the_winning_move(self):
        self.open()
        for cell in (0, 3, 1, 4, 2):
            self.click_cell(cell)
        won = self.wait_for(lambda s: s['result'] == 'Player-1 Winner!', 'the win')
        self.assertEqual(won['title'], TITLE)
        self.chord(Keys.CONTROL, 'z')
        reopened = self.wait_for(lambda s: board(s) == 'XX.OO....', 'the winning move taken back')
        self.assertEqual((reopened['result'], reopened['turn'], reopened['smileys'], reopened['disabled']),
                         ('', 'Player-1', [False, False], [False] * 9))
        self.assertEqual(len(set(reopened['colours'])), 1, 'every cell in the button face again')
        self.chord(Keys.CONTROL, 'y')
        self.wait_for(lambda s: s['result'] == 'Player-1 Winner!' and s['colours'] == won['colours'], 'the win again')

    def test_the_score_below_the_board_and_alternating_first_moves(self):
        self.open('index.html?score&alternate')
        self.wait_for(lambda s: s['score'] == 'Player-1 0, Player-2 0, draws 0' and s['title'] == TITLE,
                      'the score below the board, the title as designed')
        for cell in (0, 3, 1, 4, 2):
            self.click_cell(cell)
        self.wait_for(lambda s: s['score'] == 'Player-1 1, Player-2 0, draws 0', 'the win counted')
        self.click('main .client > button:nth-of-type(10)')
        self.wait_for(lambda s: board(s) == '.........' and s['turn'] == 'Player-2', 'Player-2 starts the next game')


if __name__ == '__main__':
    unittest.main()
