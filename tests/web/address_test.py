"""Links with more in their address than the game asks for: the game starts
whatever the address says. A parameter it does not know is passed over with
one line in the console; an option with a value it does not take plays at its
default, and a line the player can dismiss, and a screen reader reads, says so."""

import unittest

from page_harness import PageTest

REMARK = """
const remark = document.querySelector('.remark');
return remark ? {text: remark.querySelector('p').textContent, role: remark.getAttribute('role'),
                 shown: remark.getClientRects().length > 0} : null;
"""


def board(state):
    return ''.join(c or '.' for c in state['captions'].split(','))


class Address(PageTest):
    def console(self):
        return [e['message'] for e in self.driver.get_log('browser') if 'Vantrel' in e['message']]

    def start(self, query):
        self.driver.get_log('browser')
        self.open('index.html?' + query)

    def test_parameters_the_game_does_not_know_are_passed_over(self):
        for query, names in (('utm_source=news', 'utm_source'),
                             ('fbclid=IwAR2x_Fq9-Zk8sLq', 'fbclid'),
                             ('foo=1', 'foo'),
                             ('help', 'help'),
                             ('computer%3Dperfect', 'computer=perfect'),
                             ('utm_source=news&utm_medium=email&score', 'utm_source, utm_medium')):
            with self.subTest(query=query):
                self.start(query)
                self.click_cell(4)
                state = self.wait_for(lambda s: board(s) == '....X....' and s['turn'] == 'Player-2',
                                      'a move of the two-player game')
                self.assertEqual(state['notice'], [])
                self.assertIsNone(self.driver.execute_script(REMARK))
                lines = self.console()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn('parameters of the address that the game does not know, passed over: ' + names,
                              lines[0])
                self.assertEqual(state['score'] == 'Player-1 0, Player-2 0, draws 0', 'score' in query)

    def test_a_value_the_game_does_not_take_plays_at_the_default_and_says_so(self):
        # The computer at its default level, the fair one, which takes a win when it has one.
        self.start('computer=hard&computer-delay-ms=0')
        remark = self.wait_for_remark()
        self.assertEqual(remark['text'], 'The address asks for a value the game does not take (computer=hard): '
                         'it plays with the default instead.')
        self.assertEqual(self.console(), [])
        # Read out: a polite live region holds the line, and the focus stays on the board.
        nodes = [n for n in self.cdp('Accessibility.getFullAXTree')['nodes'] if not n.get('ignored')]
        statuses = [n for n in nodes if n['role']['value'] == 'status']
        self.assertEqual(len(statuses), 1)
        live = {p['name']: p['value'].get('value') for p in statuses[0].get('properties', [])}
        self.assertEqual(live.get('live'), 'polite')
        by_id = {n['nodeId']: n for n in nodes}
        texts = []
        pending = list(statuses[0].get('childIds', []))
        while pending:
            node = by_id.get(pending.pop(0))
            if node:
                texts.append(node['name'].get('value', '') if node['role']['value'] == 'StaticText' else '')
                pending.extend(node.get('childIds', []))
        self.assertIn(remark['text'], texts)
        self.assertEqual(self.state()['focus'], 'Top left cell: empty')

        # The game plays against the computer, which answers each move.
        for moves in (1, 2):
            self.click_cell(board(self.state()).index('.'))
            self.wait_for(lambda s, n=moves: board(s).count('X') == n and board(s).count('O') == n,
                          'the computer\'s answer')
        # Dismissed, the line is gone for good; the game goes on where it was.
        marks = board(self.state())
        self.click('.remark button')
        self.wait_for(lambda s: self.driver.execute_script(REMARK) is None and board(s) == marks, 'the line gone')

    def test_several_values_and_a_flag_with_a_value(self):
        self.start('score=yes&alternate=1&utm_source=x')
        remark = self.wait_for_remark()
        self.assertEqual(remark['text'], 'The address asks for values the game does not take (score=yes, '
                         'alternate=1): it plays with the defaults instead.')
        self.assertEqual(self.state()['score'], 'Player-1 0, Player-2 0, draws 0')
        self.assertEqual(len(self.console()), 1)
        # Out of the windows' way: the line covers no control of the main window's client area.
        line = self.box('.remark')
        client = self.box('main .client')
        self.assertLessEqual(line[1] + line[3], client[1])

    def wait_for_remark(self):
        found = {}

        def ready(_state):
            found['remark'] = self.driver.execute_script(REMARK)
            return bool(found['remark'] and found['remark']['text'] and found['remark']['shown'])
        self.wait_for(ready, 'the line about the address')
        self.assertEqual(found['remark']['role'], 'status')
        return found['remark']


if __name__ == '__main__':
    unittest.main()
