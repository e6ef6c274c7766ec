"""The page in Firefox: whole games, New Game, the About window, undo and redo, and playing offline after one visit,
with real pointer and key events."""

import unittest

import test_data
from firefox_harness import FirefoxPageTest, Keys
from page_state import BUTTON_FACE_SCRIPT, FINISH_OFFLINE, board_view

ABOUT_TEXT = [line for line in test_data.ABOUT_LETTER if line]
WIN_TOP_ROW = [0, 3, 1, 4, 2]
DRAW = [0, 1, 2, 4, 3, 5, 7, 6, 8]
CONTROL = [Keys.CONTROL]
CONTROL_SHIFT = [Keys.CONTROL, Keys.SHIFT]


def board(captions):
    """A board's marks as the page's state writes them, from nine characters ('.' for an empty cell)."""
    return ','.join('' if mark == '.' else mark for mark in captions)


def in_play(captions, turn):
    """A game still in play, as the table of games writes it."""
    return test_data.Game(None, None, captions, '.' * 9, False, turn, '', False)


class Game(FirefoxPageTest):
    def setUp(self):
        super().setUp()
        self.face = self.script(BUTTON_FACE_SCRIPT)

    def play(self, moves):
        for turn, cell in enumerate(moves):
            self.click_cell(cell)
            self.wait_for(lambda s: s['captions'].split(',')[cell] == 'XO'[turn % 2],
                          'mark %d on cell %d' % (turn, cell))

    def wait_for_board(self, game, what):
        return self.wait_for(lambda s: board_view(s, self.face) == game, what)

    def test_the_table_of_games(self):
        # Wins along every line, the draw, the clicks that place nothing, and New Game by its button.
        self.play_the_table_of_games(self.face, lambda: self.press('New Game'))

    def test_new_game_three_ways(self):
        # Each start, and the control that has the focus after it.
        starts = {
            'X to move': ([0, 4], 'Centre cell: O'),
            'O to move': ([0], 'Top left cell: X'),
            'a win': (WIN_TOP_ROW, 'New Game'),
            'a draw': (DRAW, 'New Game'),
        }
        for start, (moves, focus) in starts.items():
            commands = {
                'the button': lambda: self.press('New Game'),
                'the menu': lambda: self.menu('Game', 'New Game'),
                'Ctrl+N': lambda: self.keys('n', held=CONTROL, focus=focus),
            }
            self.open()
            for command, run in commands.items():
                with self.subTest(start=start, command=command):
                    self.play(moves)
                    run()
                    self.wait_for_board(in_play('.' * 9, 'Player-1'), 'an empty board with Player-1 to move')
                    # The browser opened no window of its own: Ctrl+N went to the page alone.
                    self.assertEqual(self.windows(), 1)

    def test_about_closed_by_ok_and_by_escape(self):
        self.play([4])
        closers = {
            'OK': lambda: self.press('OK'),
            'Escape': lambda: self.keys(Keys.ESCAPE, focus='OK'),
        }
        for closer, close in closers.items():
            with self.subTest(closer=closer):
                self.menu('Other', 'About')
                self.wait_for(lambda s: s['about'] == 'shown' and s['focus'] == 'OK', 'the About window, OK focused')
                self.assertEqual(self.script(
                    'return [...document.querySelectorAll(".tool .printed-text p")].map(p => p.textContent);'),
                    ABOUT_TEXT)
                close()
                self.wait_for(lambda s: s['about'] == 'hidden' and s['focus'] == 'Centre cell: X'
                              and s['captions'] == board('....X....'),
                              'About closed by %s, the focus back on the board' % closer)

    def focused_menu(self):
        """The name of the open menu that holds the focus, whichever of its items that is; else None."""
        return self.script('const menu = document.activeElement.closest("[role=menu]");'
                           'return menu && !menu.hidden ? menu.getAttribute("aria-label") : null;')

    def test_menus_and_board_by_keyboard(self):
        cells = test_data.CELL_NAMES
        self.keys(Keys.SPACE, focus=cells[0] + ': empty')
        self.keys(Keys.TAB, focus=cells[0] + ': X')
        self.keys(Keys.ENTER, focus=cells[1] + ': empty')
        self.wait_for_board(in_play('XO.......', 'Player-1'), 'X from Space, O from Enter')
        board_focus = cells[1] + ': O'
        in_game = lambda _focus: self.focused_menu() == 'Game'  # noqa: E731
        # Alt with a letter is also what opens a browser's own menus; the page's answer it.
        steps = [
            ('g', [Keys.ALT], board_focus, lambda s: in_game(s['focus']), 'the Game menu open'),
            (Keys.ESCAPE, [], in_game, lambda s: s['focus'] == board_focus, 'the menu closed, the focus back'),
            ('o', [Keys.ALT], board_focus, lambda s: s['focus'] == 'About', 'the Other menu open on About'),
            (Keys.ENTER, [], 'About', lambda s: s['about'] == 'shown' and s['focus'] == 'OK', 'About from its item'),
            (Keys.SPACE, [], 'OK', lambda s: s['about'] == 'hidden' and s['focus'] == board_focus,
             'About closed by OK'),
            ('g', [Keys.ALT], board_focus, lambda s: in_game(s['focus']), 'the Game menu again'),
            (Keys.ARROW_RIGHT, [], in_game, lambda s: s['focus'] == 'About', 'the Other menu by the arrow'),
            (Keys.ARROW_LEFT, [], 'About', lambda s: in_game(s['focus']), 'back to the Game menu'),
            ('n', [], in_game, lambda s: board_view(s, self.face) == in_play('.' * 9, 'Player-1'),
             'New Game by its access key'),
        ]
        for key, held, focus, done, what in steps:
            self.keys(key, held=held, focus=focus)
            self.wait_for(done, what)

    def test_undo_and_redo_through_a_win(self):
        self.play(WIN_TOP_ROW)
        won = test_data.Game(None, None, 'XXXOO....', 'ggg......', True, 'Player-2', 'Player-1 Winner!', True)
        # The win gave New Game the focus; taking the winning move back gives it to the cell again.
        reopened = 'Top right cell: empty'
        steps = [
            ('Ctrl+Z takes back the winning move', 'z', CONTROL, 'New Game', in_play('XX.OO....', 'Player-1')),
            ('Ctrl+Z takes back the move before', 'z', CONTROL, reopened, in_play('XX.O.....', 'Player-2')),
            ('Ctrl+Y plays it again', 'y', CONTROL, reopened, in_play('XX.OO....', 'Player-1')),
            ('Ctrl+Shift+Z plays the win again', 'z', CONTROL_SHIFT, reopened, won),
        ]
        for what, key, held, focus, expected in steps:
            self.keys(key, held=held, focus=focus)
            self.wait_for_board(expected, what)

    def test_undo_back_to_the_start_and_a_new_move_forgets_the_redo(self):
        self.play([4, 0, 8])
        # The focus stays on the cell of the last move, emptied; the last Ctrl+Z takes back nothing.
        steps = [('O...X....', 'Player-1', 'X'), ('....X....', 'Player-2', 'empty'),
                 ('.........', 'Player-1', 'empty'), ('.........', 'Player-1', 'empty')]
        for captions, turn, mark in steps:
            self.keys('z', held=CONTROL, focus='Bottom right cell: ' + mark)
            self.wait_for_board(in_play(captions, turn), 'the board taken back to ' + captions)
        self.play([2])
        self.keys('y', held=CONTROL, focus='Top right cell: X')
        self.keys('z', held=CONTROL_SHIFT, focus='Top right cell: X')
        self.click_cell(6)
        self.wait_for_board(in_play('..X...O..', 'Player-1'), 'only the new moves on the board, nothing redone')


class Offline(FirefoxPageTest):
    service_worker = True

    def kept_files(self):
        """The names of the files in the worker's caches, once the worker answers the page; before, None."""
        return self.script("""
            if (!navigator.serviceWorker.controller)
                return null;
            return caches.keys().then(names => Promise.all(names.map(name => caches.open(name).then(c => c.keys()))))
                .then(lists => [].concat(...lists).map(request => new URL(request.url).pathname.slice(1)));""")

    def test_plays_offline_after_one_visit(self):
        if not FINISH_OFFLINE:
            raise RuntimeError('VANTREL_WEB_FINISH must give the files the worker keeps')

        def all_kept():
            kept = self.kept_files()
            return kept if kept is not None and set(FINISH_OFFLINE) <= set(kept) else None
        self.wait_until(all_kept, 'the page answered by its worker, every file it needs kept')

        # The network off for the page: its server gone, then back on the same port.
        port = self.server.httpd.server_address[1]
        self.server.close()
        try:
            for page in ('index.html', ''):
                with self.subTest(page=page or '/'):
                    self.open(page)
                    self.assertTrue(self.script('return !!navigator.serviceWorker.controller'))
                    for cell in WIN_TOP_ROW:
                        self.click_cell(cell)
                    self.wait_for(lambda s: s['result'] == 'Player-1 Winner!' and s['smileys'] == [True, True]
                                  and s['captions'] == board('XXXOO....'), 'a win played offline')
            self.menu('Other', 'About')
            self.wait_for(lambda s: s['about'] == 'shown' and self.script(
                'const i = document.querySelector(".tool img"); return i.complete && i.naturalWidth > 0;'),
                'About with its photograph, offline')
        finally:
            type(self).server = type(self.server)(self.site, self.handler, port)


if __name__ == '__main__':
    unittest.main()
