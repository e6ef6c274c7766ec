"""Every choice from the window's menu on the page: the items of the Game menu and its Opponent submenu chosen by
mouse, by touch and by keys, as the board, the menu, the accessibility tree and the live region show them; kept in
the browser's storage from one visit to the next, and the defaults played, with one line in the console, when the
storage holds what the game does not take or cannot be used at all."""

import json
import unittest

from selenium.webdriver.common.action_chains import ActionChains

from page_harness import Keys, PageTest

# Each item as the page lists it: caption, role, aria-checked, aria-disabled, shown.
MENU_STATE = """
return [...document.querySelectorAll('main .popup button')].map(item => [
    item.firstElementChild.textContent, item.getAttribute('role'), item.getAttribute('aria-checked'),
    item.getAttribute('aria-disabled'), item.getClientRects().length > 0]);
"""
ITEM_BOX = """
const item = [...document.querySelectorAll('main .popup button')]
    .find(i => i.firstElementChild.textContent === arguments[0]);
const r = item.getBoundingClientRect();
return [r.left, r.top, r.width, r.height];
"""
STORED = """
const kept = {};
for (let i = 0; i < localStorage.length; ++i)
    kept[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
return kept;
"""
LIVE = 'return document.querySelector("[aria-live]").textContent'

OPPONENTS = ['Another Person', 'Computer: Easy', 'Computer: Fair', 'Computer: Perfect']
SEATS = ['Computer Plays O', 'Computer Plays X']
CHECKS = ['Show Score', 'Alternate Who Starts']
HINT = 'Starts a new game, with a new score.'
# Each item's access key, in its own menu.
LETTERS = {'Undo': 'u', 'Redo': 'r', 'Another Person': 'a', 'Computer: Easy': 'e', 'Computer: Fair': 'f',
           'Computer: Perfect': 'p', 'Computer Plays O': 'o', 'Computer Plays X': 'x', 'Show Score': 's',
           'Alternate Who Starts': 'a'}

# Storage the page may not use, as a browser that blocks it for the page behaves.
BLOCKED = """
Object.defineProperty(window, 'localStorage', {configurable: true, get() {
    throw new DOMException('The page may not use storage.', 'SecurityError'); }});
"""
# Storage that is full.
FULL = """
Storage.prototype.setItem = function () {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
"""


def board(state):
    return ''.join(c or '.' for c in state['captions'].split(','))


class Choices(PageTest):
    """Each test starts with nothing stored."""

    def setUp(self):
        self.scripts = []
        self.forget()
        super().setUp()
        self.driver.get_log('browser')

    def forget(self):
        self.cdp('Storage.clearDataForOrigin', origin=self.server.url.rstrip('/'), storageTypes='local_storage')

    def tearDown(self):
        for script in self.scripts:
            self.cdp('Page.removeScriptToEvaluateOnNewDocument', identifier=script)

    def before_the_page(self, source):
        self.scripts.append(self.cdp('Page.addScriptToEvaluateOnNewDocument', source=source)['identifier'])

    def console(self):
        return [e['message'] for e in self.driver.get_log('browser') if 'vantrel: ' in e['message']]

    def items(self):
        return {item[0]: item[1:] for item in self.driver.execute_script(MENU_STATE)}

    def checked(self):
        return sorted(caption for caption, (role, checked, _, _) in self.items().items() if checked == 'true')

    def stored(self):
        return self.driver.execute_script(STORED)

    def live(self):
        return self.driver.execute_script(LIVE)

    def click_item(self, caption):
        left, top, width, height = self.driver.execute_script(ITEM_BOX, caption)
        self.mouse(left + width / 2, top + height / 2)

    def open_game_menu(self):
        self.click('main .menu:nth-of-type(1) > button')
        self.wait_for(lambda s: self.items()['New Game'][3], 'the Game menu open')

    def choose(self, caption, how):
        """Chooses an item of the Game menu or of its Opponent submenu by mouse or by keys."""
        in_submenu = caption in OPPONENTS + SEATS
        if how == 'mouse':
            self.open_game_menu()
            if in_submenu:
                self.click_item('Opponent')
                self.wait_for(lambda s: self.items()[caption][3], 'the Opponent submenu open')
            self.click_item(caption)
        else:
            self.chord(Keys.ALT, 'g')
            self.wait_for(lambda s: s['focus'] == 'New Game', 'the Game menu open on New Game')
            if in_submenu:
                self.keys('o')
                self.wait_for(lambda s: s['focus'] == 'Another Person', 'the submenu open on its first item')
            self.keys(LETTERS[caption])

    def wait_closed(self):
        self.wait_for(lambda s: not any(shown for _, _, _, shown in self.items().values()), 'the menus closed')

    def test_the_items_in_the_accessibility_tree(self):
        self.chord(Keys.ALT, 'g')
        self.keys('o')
        self.wait_for(lambda s: s['focus'] == 'Another Person', 'the submenu open on its first item')
        nodes = [n for n in self.cdp('Accessibility.getFullAXTree')['nodes'] if not n.get('ignored')]

        def properties(node):
            return {p['name']: p['value'].get('value') for p in node.get('properties', [])}

        found = {n['name']['value']: (n['role']['value'], properties(n), n.get('description', {}).get('value'))
                 for n in nodes if n['role']['value'].startswith('menuitem')}
        for caption in OPPONENTS + SEATS:
            role, state, description = found[caption]
            with self.subTest(item=caption):
                self.assertEqual(role, 'menuitemradio')
                self.assertEqual(state.get('checked'), 'true' if caption in ('Another Person', 'Computer Plays O')
                                 else 'false')
                self.assertEqual(state.get('disabled', False), caption in SEATS)
                self.assertEqual(description, HINT)
        for caption in CHECKS:
            role, state, _ = found[caption]
            self.assertEqual((role, state.get('checked')), ('menuitemcheckbox', 'false'), caption)
        role, state, _ = found['Opponent']
        self.assertEqual((role, state.get('hasPopup'), state.get('expanded')), ('menuitem', 'menu', True))
        for caption in ('Undo', 'Redo'):
            self.assertEqual((found[caption][0], found[caption][1].get('disabled')), ('menuitem', True), caption)
        self.assertEqual(found['Redo'][1].get('keyshortcuts'), 'Control+Y Control+Shift+Z')
        self.assertEqual([n['role']['value'] for n in nodes].count('separator'), 5)

    def test_opponents_by_mouse_and_by_keys(self):
        # The computer plays O: after the player's X, its O comes at once, and the game starts afresh.
        for how in ('mouse', 'keys'):
            for caption in OPPONENTS[1:] + OPPONENTS[:1]:
                with self.subTest(how=how, item=caption):
                    self.open('index.html?computer-delay-ms=0' if caption != 'Another Person' else 'index.html')
                    self.click_cell(4)
                    self.wait_for(lambda s: board(s)[4] == 'X', 'X in the centre')
                    if caption == 'Another Person':
                        self.choose('Computer: Fair', how)
                        self.wait_for(lambda s: 'Computer: Fair' in self.checked(), 'the fair computer chosen')
                    self.choose(caption, how)
                    state = self.wait_for(lambda s: board(s) == '.........' and s['turn'] == 'Player-1'
                                          and caption in self.checked(), 'a new game against ' + caption)
                    self.wait_closed()
                    self.assertEqual(self.checked(), sorted([caption, 'Computer Plays O']))
                    self.assertEqual(self.items()['Computer Plays X'][2], 'false' if 'Computer' in caption
                                     else 'true')
                    # The focus back where it was before the menu opened.
                    self.assertEqual(state['focus'], 'Centre cell: empty')
                    self.assertIn('Player-1', self.live())
                    self.click_cell(0)
                    after = self.wait_for(lambda s: s['turn'] == 'Player-1' if 'Computer' in caption
                                          else s['turn'] == 'Player-2', 'the move answered')
                    self.assertEqual(board(after).count('O'), 1 if 'Computer' in caption else 0)
                    self.assertEqual(self.stored(), {'vantrel.opponent': caption.split(': ')[-1].lower()
                                                     .replace('another person', 'person')})

    def gutter(self, caption):
        """The room at the left of an item, where its check mark or dot is drawn: the colours in it."""
        left, top, width, height = self.driver.execute_script(ITEM_BOX, caption)
        shot = self.screenshot().crop((round(left) + 2, round(top) + 2, round(left) + 14, round(top + height) - 2))
        return {colour for _, colour in shot.getcolors(shot.size[0] * shot.size[1])}

    def test_check_marks_dots_and_greyed_items_drawn(self):
        face = tuple(self.driver.execute_script(
            'return getComputedStyle(document.querySelector("main .popup")).backgroundColor'
            '.match(/\\d+/g).map(Number)'))
        self.chord(Keys.ALT, 'g')
        self.keys('o')
        self.wait_for(lambda s: s['focus'] == 'Another Person', 'the submenu open on its first item')
        # The focused item is drawn highlighted; the others on the menu's face.
        self.keys(Keys.ARROW_UP)
        self.wait_for(lambda s: s['focus'] == 'Computer Plays X', 'the last item focused')
        self.assertIn((0, 0, 0), self.gutter('Another Person'))
        self.assertEqual(self.gutter('Computer: Easy'), {face})
        # A greyed item and its dot are drawn grey.
        self.assertIn((128, 128, 128), self.gutter('Computer Plays O'))
        self.assertNotIn((0, 0, 0), self.gutter('Computer Plays O'))
        colour = 'return getComputedStyle([...document.querySelectorAll("main .popup button")]' \
                 '.find(i => i.firstElementChild.textContent === arguments[0])).color'
        self.assertEqual(self.driver.execute_script(colour, 'Undo'), 'rgb(128, 128, 128)')
        self.assertEqual(self.driver.execute_script(colour, 'New Game'), 'rgb(0, 0, 0)')
        self.keys(Keys.ESCAPE)
        self.assertEqual(self.gutter('Show Score'), {face})
        self.keys('s')
        self.wait_closed()
        self.chord(Keys.ALT, 'g')
        self.wait_for(lambda s: s['focus'] == 'New Game', 'the Game menu open again')
        self.assertIn((0, 0, 0), self.gutter('Show Score'))
        self.assertEqual(self.gutter('Alternate Who Starts'), {face})

    def test_alt_held_through_the_letters(self):
        # As a screen reader passes the letters on: Alt+G, Alt+O opens the submenu, not the Other menu, and its
        # items' letters choose them, O among them.
        self.open('index.html?computer-delay-ms=0')
        for letters, chosen in (('gop', 'Computer: Perfect'), ('gox', 'Computer Plays X'), ('goo', 'Computer Plays O')):
            with self.subTest(letters=letters):
                chain = ActionChains(self.driver).key_down(Keys.ALT)
                for letter in letters:
                    chain = chain.send_keys(letter)
                chain.key_up(Keys.ALT).perform()
                self.wait_for(lambda s: chosen in self.checked() and s['about'] == 'none', chosen + ' chosen')
                self.wait_closed()
        self.assertEqual(self.stored(), {'vantrel.opponent': 'perfect', 'vantrel.computer-plays': 'O'})

    def test_the_computer_s_seat_and_a_greyed_seat(self):
        # With another person, the seats are greyed: chosen, they do nothing and leave the menu open.
        for how in ('mouse', 'keys'):
            with self.subTest(how=how):
                self.open()
                self.choose('Computer Plays X', how)
                self.assertEqual(self.checked(), ['Another Person', 'Computer Plays O'])
                self.assertTrue(self.items()['Computer Plays X'][3], 'the submenu stays open')
                self.assertEqual(self.stored(), {})
                self.keys(Keys.ESCAPE)
                self.wait_for(lambda s: s['focus'] == 'Opponent', 'the submenu closed back to its item')
                self.assertFalse(self.items()['Computer Plays X'][3])
                self.assertTrue(self.items()['New Game'][3])
                self.keys(Keys.ESCAPE)
                self.wait_closed()
        self.open('index.html?computer-delay-ms=0')
        for how in ('mouse', 'keys'):
            with self.subTest(how=how):
                self.choose('Computer: Easy', how)
                self.wait_for(lambda s: 'Computer: Easy' in self.checked(), 'the easy computer chosen')
                self.choose('Computer Plays X', how)
                # The computer plays X, and X moves first.
                self.wait_for(lambda s: board(s).count('X') == 1 and s['turn'] == 'Player-2', 'the computer\'s X')
                self.assertEqual(self.checked(), ['Computer Plays X', 'Computer: Easy'])
                self.assertEqual(self.stored(), {'vantrel.opponent': 'easy', 'vantrel.computer-plays': 'X'})
                self.choose('Computer Plays O', how)
                self.wait_for(lambda s: board(s) == '.........' and 'Computer Plays O' in self.checked(),
                              'a new game, the player with X')
                self.choose('Another Person', how)
                self.wait_for(lambda s: 'Another Person' in self.checked(), 'back to another person')
                self.assertEqual(self.stored(), {'vantrel.opponent': 'person', 'vantrel.computer-plays': 'O'})

    def test_show_score_and_alternate_who_starts(self):
        score = 'main .client > .label:nth-of-type(3)'
        shown = 'return getComputedStyle(document.querySelector(arguments[0])).display !== "none"'
        self.assertFalse(self.driver.execute_script(shown, score))
        for how in ('mouse', 'keys'):
            with self.subTest(how=how):
                self.forget()
                self.open()
                for cell in (0, 3, 1, 4, 2):
                    self.click_cell(cell)
                self.wait_for(lambda s: s['result'] == 'Player-1 Winner!', 'the win')
                self.choose('Show Score', how)
                self.wait_for(lambda s: 'Show Score' in self.checked(), 'Show Score checked')
                self.wait_closed()
                self.assertTrue(self.driver.execute_script(shown, score))
                self.assertEqual(self.element(score).text, 'Player-1 1, Player-2 0, draws 0')
                self.assertEqual(self.live(), 'Player-1 1, Player-2 0, draws 0.')
                self.choose('Alternate Who Starts', how)
                self.wait_for(lambda s: set(CHECKS) <= set(self.checked()), 'both checked')
                self.assertEqual(self.stored(), {'vantrel.show-score': 'true', 'vantrel.alternate': 'true'})
                # Alternating, the loser of the last game starts the next: Player-2.
                self.click('main .client > button:nth-of-type(10)')
                self.wait_for(lambda s: s['turn'] == 'Player-2' and board(s) == '.........', 'Player-2 to start')
                for caption in CHECKS:
                    self.choose(caption, how)
                self.wait_for(lambda s: self.checked() == ['Another Person', 'Computer Plays O'], 'both unchecked')
                self.assertFalse(self.driver.execute_script(shown, score))
                self.assertEqual(self.stored(), {'vantrel.show-score': 'false', 'vantrel.alternate': 'false'})

    def test_undo_and_redo_by_menu_and_by_keys(self):
        self.click_cell(4)
        self.click_cell(8)
        self.wait_for(lambda s: board(s) == '....X...O', 'two moves')
        for undo, redo in (('mouse', 'mouse'), ('keys', 'keys'), ((Keys.CONTROL, 'z'), (Keys.CONTROL, 'y')),
                           ((Keys.CONTROL, 'z'), 'shift')):
            with self.subTest(undo=undo, redo=redo):
                if isinstance(undo, tuple):
                    self.chord(*undo)
                else:
                    self.choose('Undo', undo)
                state = self.wait_for(lambda s: board(s) == '....X....', 'the O taken back')
                self.assertEqual(state['turn'], 'Player-2')
                self.assertEqual(self.live(), 'Took back Bottom right cell: O. Player-2.')
                self.assertEqual(self.items()['Redo'][2], 'false')
                if redo == 'shift':
                    ActionChains(self.driver).key_down(Keys.CONTROL).key_down(Keys.SHIFT).send_keys('z') \
                        .key_up(Keys.SHIFT).key_up(Keys.CONTROL).perform()
                elif isinstance(redo, tuple):
                    self.chord(*redo)
                else:
                    self.choose('Redo', redo)
                self.wait_for(lambda s: board(s) == '....X...O', 'the O played again')
                self.assertEqual(self.live(), 'Played again Bottom right cell: O. Player-1.')
                self.assertEqual(self.items()['Redo'][2], 'true')

    def test_choices_kept_for_the_next_visit(self):
        self.open('index.html?computer-delay-ms=0')
        for caption in ('Computer: Perfect', 'Computer Plays X', 'Show Score', 'Alternate Who Starts'):
            self.choose(caption, 'keys')
            self.wait_for(lambda s: caption in self.checked(), caption + ' chosen')
        kept = {'vantrel.opponent': 'perfect', 'vantrel.computer-plays': 'X', 'vantrel.show-score': 'true',
                'vantrel.alternate': 'true'}
        self.assertEqual(self.stored(), kept)
        self.driver.refresh()
        self.wait_for(lambda s: s['shown'] and board(s).count('X') == 1, 'the computer\'s first X')
        self.assertEqual(self.checked(), sorted(['Computer: Perfect', 'Computer Plays X', 'Show Score',
                                                 'Alternate Who Starts']))
        self.assertEqual(self.console(), [])
        # The address asks for a way to play for this visit only; the kept choices stay as they were.
        self.open('index.html?computer=easy&computer-delay-ms=0', ready=False)
        self.wait_for(lambda s: s['shown'] and 'Computer: Easy' in self.checked(), 'the easy computer asked for')
        self.assertEqual(self.stored(), kept)
        self.open('index.html', ready=False)
        self.wait_for(lambda s: s['shown'] and 'Computer: Perfect' in self.checked(), 'the kept computer again')

    def test_stored_values_the_game_does_not_take(self):
        garbage = {'vantrel.opponent': 'grandmaster', 'vantrel.computer-plays': '', 'vantrel.show-score': 'yes',
                   'vantrel.alternate': '{"x": 1}'}
        self.driver.execute_script('for (const [k, v] of Object.entries(arguments[0])) localStorage.setItem(k, v);',
                                   garbage)
        self.open()
        self.assertEqual(self.checked(), ['Another Person', 'Computer Plays O'])
        lines = self.console()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn('playing with the defaults', lines[0])
        self.assertIn('opponent=grandmaster', lines[0])
        self.click_cell(4)
        self.wait_for(lambda s: board(s) == '....X....' and s['turn'] == 'Player-2', 'a two-player move')
        self.assertEqual(self.stored(), garbage)

    def test_storage_the_page_may_not_use(self):
        self.driver.execute_script('localStorage.setItem("vantrel.opponent", "easy")')
        self.before_the_page(BLOCKED)
        self.open()
        self.assertEqual(self.checked(), ['Another Person', 'Computer Plays O'])
        lines = self.console()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn('the kept choices could not be read (the browser does not let the page keep anything)',
                      lines[0])
        # A choice still takes effect for the visit, with one line for what could not be kept.
        self.choose('Show Score', 'keys')
        self.wait_for(lambda s: 'Show Score' in self.checked(), 'Show Score checked')
        lines = self.console()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn('could not be kept', lines[0])
        # Once the page may use its storage again, it holds what it held, and the game plays it.
        self.cdp('Page.removeScriptToEvaluateOnNewDocument', identifier=self.scripts.pop())
        self.open()
        self.assertEqual(self.stored(), {'vantrel.opponent': 'easy'})
        self.assertEqual(self.checked(), ['Computer Plays O', 'Computer: Easy'])

    def test_storage_that_is_full(self):
        self.driver.execute_script('localStorage.setItem("vantrel.alternate", "true")')
        self.before_the_page(FULL)
        self.open()
        self.assertEqual(self.checked(), ['Alternate Who Starts', 'Another Person', 'Computer Plays O'])
        self.assertEqual(self.console(), [])
        self.choose('Alternate Who Starts', 'mouse')
        self.wait_for(lambda s: 'Alternate Who Starts' not in self.checked(), 'Alternate Who Starts unchecked')
        lines = self.console()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn('(the browser\'s storage for the page is full)', lines[0])
        self.assertEqual(self.stored(), {'vantrel.alternate': 'true'})


class Announced(PageTest):
    def test_the_turn_at_the_start_and_both_sentences_of_a_win(self):
        live = 'return [...document.querySelectorAll("[aria-live]")].map(e => e.textContent)'
        self.assertEqual(self.driver.execute_script(live), ['Player-1.'])
        self.driver.execute_script('localStorage.setItem("vantrel.show-score", "true")')
        try:
            self.open()
            # The turn, then the score shown below the board: neither in the other's place.
            self.assertEqual(self.driver.execute_script(live), ['Player-1. Player-1 0, Player-2 0, draws 0.'])
            for cell in (0, 3, 1, 4):
                self.click_cell(cell)
            self.click_cell(2)
            # What the move changed, then the score it changed, both in the one region; the next event's
            # sentences take their place.
            self.assertEqual(self.driver.execute_script(live),
                             ['Top right cell: X. Player-1 Winner! Player-1 1, Player-2 0, draws 0.'])
            self.click('main .client > button:nth-of-type(10)')
            self.wait_for(lambda s: s['captions'] == ',' * 8, 'a new game')
            self.assertEqual(len(self.driver.execute_script(live)), 1)
            self.assertNotIn('Winner', self.driver.execute_script(live)[0])
        finally:
            self.driver.execute_script('localStorage.clear()')


class Touched(PageTest):
    """A phone: the submenu opens and its item is chosen by taps."""
    width, height = 360, 640

    def setUp(self):
        self.cdp('Storage.clearDataForOrigin', origin=self.server.url.rstrip('/'), storageTypes='local_storage')
        self.cdp('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=1)
        super().setUp()
        self.cdp('Emulation.setDeviceMetricsOverride', width=self.width, height=self.height, deviceScaleFactor=2,
                 mobile=True)

    def tearDown(self):
        self.cdp('Emulation.setTouchEmulationEnabled', enabled=False)

    def tap(self, box):
        left, top, width, height = box
        point = {'x': left + width / 2, 'y': top + height / 2}
        self.cdp('Input.dispatchTouchEvent', type='touchStart', touchPoints=[point])
        self.cdp('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def test_the_opponent_chosen_by_taps(self):
        self.open('index.html?computer-delay-ms=0')
        self.tap(self.box('main .menu:nth-of-type(1) > button'))
        self.wait_for(lambda s: self.driver.execute_script(
            'return !document.querySelector("main .popup").hidden'), 'the Game menu open')
        for caption, opened in (('Opponent', '.flyout'), ('Computer: Fair', None)):
            self.tap(self.driver.execute_script(ITEM_BOX, caption))
            if opened:
                self.wait_for(lambda s: self.driver.execute_script(
                    'return !document.querySelector(arguments[0]).hidden', opened), 'the submenu open')
        state = self.wait_for(lambda s: self.driver.execute_script(
            'return document.querySelector("main .popup").hidden') and self.driver.execute_script(
            'return localStorage.getItem("vantrel.opponent")') == 'fair', 'the fair computer chosen, the menu closed')
        self.assertEqual(board(state), '.........')
        self.assertEqual(json.loads(self.driver.execute_script(
            'return JSON.stringify([...document.querySelectorAll("[role=menuitemradio][aria-checked=true]")]'
            '.map(i => i.firstElementChild.textContent))')), ['Computer: Fair', 'Computer Plays O'])


if __name__ == '__main__':
    unittest.main()
