"""What the test scripts know of the game's tables, read from the file the build
exports from them (tools/export_test_data.cpp): the games every suite plays,
the windows' titles, the board's cell names, the main window's menu and score, and the
About window's text.
VANTREL_TEST_DATA names the file."""

import collections
import json
import os

Game = collections.namedtuple('Game', 'name moves captions colours locked turn result smileys')


def _load():
    path = os.environ.get('VANTREL_TEST_DATA')
    if not path:
        raise RuntimeError('VANTREL_TEST_DATA names no test data: build the test_data target and set it')
    with open(path, encoding='utf-8') as data:
        return json.load(data)


_DATA = _load()

MAIN_TITLE = _DATA['mainWindow']['title']
CELL_NAMES = _DATA['mainWindow']['cellNames']
# The main window's menu in the order of the design: each item's name, caption (without '&'), access key (lower
# case), kind ("command", "check", "radio", "submenu", "separator"), level (0 on the bar), radio group and hint.
MAIN_MENU = _DATA['mainWindow']['menu']
# The score as the label shows it: {1} and {2} the players' wins, {3} the draws.
SCORE = _DATA['mainWindow']['score']
ABOUT_TITLE = _DATA['aboutWindow']['title']
# The About window's lines as it prints them, the empty ones included.
ABOUT_LETTER = _DATA['aboutWindow']['letter']


def games():
    """The one table of games: each game's moves (cells as digits, "N" for a
    new game) and what the players see after them."""
    return [Game(game['name'], game['moves'].split(), game['captions'], game['colours'], game['locked'],
                 game['turn'], game['result'], game['smileys'])
            for game in _DATA['games']]
