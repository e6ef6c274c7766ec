"""What the web tests read of the game's page, whichever browser shows it: the whole page's state as a player
sees it, read in one go, and a bounded wait for a state that a test judges."""

import os
import time

import test_data

SITE = os.environ.get('VANTREL_WEB_SITE', '')
WAIT_SECONDS = 15
# The command that finishes a site, as the build runs it, and the files it gives the worker to keep.
FINISH = [part for part in os.environ.get('VANTREL_WEB_FINISH', '').split('|') if part]
FINISH_OFFLINE = next((part.split('=', 1)[1].split(',') for part in FINISH if part.startswith('-DOFFLINE=')), [])

# The state of the whole page as a player sees it, read in one go.
STATE_SCRIPT = """
const main = document.querySelector('main.window');
const tool = document.querySelector('.window.tool');
const colour = e => getComputedStyle(e).backgroundColor;
const focusName = e => {
    if (!e || e === document.body) return null;
    const copy = e.cloneNode(true);
    copy.querySelectorAll('[aria-hidden]').forEach(c => c.remove());
    return e.getAttribute('aria-label') || copy.textContent;
};
const cells = main ? [...main.querySelectorAll('.client > button')].slice(0, 9) : [];
const labels = main ? [...main.querySelectorAll('.client > .label')] : [];
return {
    shown: !!main && !main.hidden,
    fonts: document.fonts.status,
    captions: cells.map(c => c.textContent).join(','),
    names: cells.map(c => c.getAttribute('aria-label')),
    colours: cells.map(colour),
    disabled: cells.map(c => c.disabled),
    turn: labels.length ? labels[0].textContent : null,
    result: labels.length ? labels[1].textContent : null,
    // The score, below the board, where the player asked for it.
    score: labels.length > 2 && !labels[2].hidden ? labels[2].textContent : null,
    smileys: main ? [...main.querySelectorAll('.client > img')].map(i => !i.hidden) : [],
    about: tool ? (tool.hidden ? 'hidden' : 'shown') : 'none',
    aboutPlace: tool ? [tool.style.left, tool.style.top] : null,
    focus: focusName(document.activeElement),
    notice: [...document.querySelectorAll('.notice')].filter(n => n.offsetParent).map(n => n.textContent),
    windows: document.querySelectorAll('.window').length,
    title: document.title,
};
"""


# The colours of a won line and of a drawn board, as the table of games writes them.
COLOURS = {'rgb(12, 240, 15)': 'g', 'rgb(0, 192, 192)': 't'}
# The colour of a button's face in this browser, which the board's plain cells wear.
BUTTON_FACE_SCRIPT = """
const e = document.createElement("div"); e.style.background = "ButtonFace";
document.body.append(e); const c = getComputedStyle(e).backgroundColor; e.remove(); return c;
"""


def board_view(state, face):
    """The board as the table of games writes it; a board only partly locked, or one smiley, reads as None."""
    def all_or_none(flags):
        return flags[0] if len(set(flags)) == 1 else None

    return test_data.Game(
        None, None, ''.join(c or '.' for c in state['captions'].split(',')),
        ''.join('.' if c == face else COLOURS.get(c, '?') for c in state['colours']),
        all_or_none(state['disabled']), state['turn'], state['result'], all_or_none(state['smileys']))


def check_site(site):
    if not site or not os.path.isfile(os.path.join(site, 'index.html')):
        raise RuntimeError('VANTREL_WEB_SITE must name the built site, not %r' % site)


def cell(index):
    """The selector of a cell of the board, 0 to 8 from the top left."""
    return 'main .client > button:nth-of-type(%d)' % (index + 1)


class StateWaits:
    """For a test case whose state() reads the page with STATE_SCRIPT."""

    def wait_for(self, predicate, what):
        """Waits, within a bound, until the whole state satisfies the predicate."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            state = self.state()
            if predicate(state):
                return state
            if time.monotonic() > deadline:
                self.fail('timed out waiting for %s; the page shows %r' % (what, state))
            time.sleep(0.02)

    def play_the_table_of_games(self, face, new_game):
        """Plays each game of the table on a fresh page (new_game for its "N") and waits for the board it ends on."""
        for game in test_data.games():
            with self.subTest(game.name):
                self.open()
                for move in game.moves:
                    if move == 'N':
                        new_game()
                    else:
                        self.click_cell(int(move))
                expected = game._replace(name=None, moves=None)
                self.wait_for(lambda s: board_view(s, face) == expected, 'the board of ' + game.name)
