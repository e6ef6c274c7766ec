"""The page judged by axe-core (pinned in scripts/packages/axe/, installed into the build) in the states a player
meets: at the start, after a win, with About open, with a menu open, and once the game has ended."""

import json
import os
import unittest

from page_harness import EXIT_ITEM, Keys, PageTest

AXE_SCRIPT = os.environ.get('VANTREL_AXE_SCRIPT', '')

# The rules the page is not held to, each with its reason.
EXCEPTIONS = {
    # The windows' colours (blue and red texts on the olive board, the cells' green and teal) are the game's own
    # design, drawn as on the desktop; a player who needs more contrast turns on forced colours, in which the page
    # draws every window in the system's high-contrast colours and marks the winning line by a frame.
    'color-contrast': "the designed colours are the product's; forced colours give high contrast",
}

# axe-core's rules that run by default (WCAG 2.0 to 2.2 at levels A and AA, and its best practices) and its
# experimental ones, which judge whether a control's visible text is in its name, less the exceptions. axe leaves
# some findings to a person instead ("incomplete"): the board's cells, named "Top left cell: X" while showing "X",
# are among them, since axe will not judge a text of one letter; the mark is in the name, after the place a
# screen reader needs to tell one X from another, as the desktop names them, so they are left as they are.
RUN_SCRIPT = """
(() => {
    const rules = {};
    axe.getRules(['experimental']).forEach(rule => { rules[rule.ruleId] = {enabled: true}; });
    %s.forEach(rule => { rules[rule] = {enabled: false}; });
    return axe.run(document, {rules: rules}).then(results => JSON.stringify({
        ran: [].concat(results.passes, results.violations, results.incomplete, results.inapplicable).map(r => r.id),
        violations: results.violations.map(v => ({
            rule: v.id,
            help: v.help,
            nodes: v.nodes.map(n => n.target.join(' ') + ': ' + n.failureSummary.replace(/\\s+/g, ' ')),
        })),
    }));
})()
"""


class Axe(PageTest):
    width, height = 1000, 500

    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(AXE_SCRIPT):
            raise RuntimeError("VANTREL_AXE_SCRIPT must name axe-core's axe.min.js, not %r" % AXE_SCRIPT)
        with open(AXE_SCRIPT, encoding='utf-8') as script:
            cls.axe_source = script.read()
        super().setUpClass()

    def assert_no_violation(self):
        """axe-core finds nothing on the page as it is now. Its script goes in through the DevTools protocol, which
        the page's Content-Security-Policy does not govern."""
        loaded = self.cdp('Runtime.evaluate', expression=self.axe_source + '\n;typeof axe.run')
        self.assertEqual(loaded['result'].get('value'), 'function', loaded)
        answer = self.cdp('Runtime.evaluate', expression=RUN_SCRIPT % json.dumps(sorted(EXCEPTIONS)),
                          awaitPromise=True, returnByValue=True)
        self.assertNotIn('exceptionDetails', answer)
        results = json.loads(answer['result']['value'])
        # axe ran its rules, the experimental ones and those on landmarks among them.
        self.assertTrue({'button-name', 'region', 'landmark-one-main', 'page-has-heading-one',
                         'label-content-name-mismatch'} <= set(results['ran']), results['ran'])
        found = results['violations']
        self.assertEqual(found, [], '\n' + '\n'.join('%s (%s):\n    %s' % (v['rule'], v['help'], '\n    '.join(
            v['nodes'])) for v in found))

    def test_at_the_start(self):
        self.assert_no_violation()

    def test_after_a_win(self):
        for cell in (0, 3, 1, 4, 2):
            self.click_cell(cell)
        state = self.wait_for(lambda s: s['result'] == 'Player-1 Winner!' and s['smileys'] == [True, True],
                              'the win, the smileys shown')
        # What axe leaves to a person: each mark shown is the end of its cell's name.
        marked = [(caption, name) for caption, name in zip(state['captions'].split(','), state['names']) if caption]
        self.assertEqual(len(marked), 5)
        for caption, name in marked:
            self.assertTrue(name.endswith(' cell: ' + caption), name)
        self.assert_no_violation()

    def test_with_about_open(self):
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown' and s['focus'] == 'OK', 'the About window, OK focused')
        self.assert_no_violation()

    def test_with_a_menu_open(self):
        # The Game menu with its Opponent submenu open too, by O.
        for keys, first_item, popups in ((['g'], 'New Game', 1), (['g', 'o'], 'Another Person', 2),
                                         (['o'], 'About', 1)):
            with self.subTest(menu=first_item):
                self.open()
                self.chord(Keys.ALT, keys[0])
                self.keys(*keys[1:])
                self.wait_for(lambda s: s['focus'] == first_item, 'the menu open, its first item focused')
                self.assertEqual(self.driver.execute_script(
                    'return [...document.querySelectorAll(".popup, .flyout")].filter(p => !p.hidden).length'), popups)
                self.assert_no_violation()

    def test_once_the_game_has_ended(self):
        self.menu(1, EXIT_ITEM)
        self.wait_for(lambda s: s['windows'] == 0 and s['notice'] == ['The game has ended.']
                      and s['focus'] == 'Play again', 'the ending line, Play again focused')
        self.assert_no_violation()


if __name__ == '__main__':
    unittest.main()
