"""The one table of games every suite plays, read from tests/support/games.h:
each game's moves and what the players see after them."""

import collections
import os
import re

HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support', 'games.h')

Game = collections.namedtuple('Game', 'name moves captions colours locked label1 label2 smileys')

_TEXT = r'(\w+|"[^"]*")'
_FLAG = r'(true|false)'
_CASE = re.compile(r'\{"(\w+)",\s*"([0-8N ]*)",\s*\{%s,\s*%s,\s*%s,\s*%s,\s*%s,\s*%s\}\}'
                   % (_TEXT, _TEXT, _FLAG, _TEXT, _TEXT, _FLAG))


def games():
    with open(HEADER, encoding='utf-8') as header:
        source = header.read()
    constants = dict(re.findall(r'constexpr std::string_view (\w+) = "([^"]*)";', source))
    size = int(re.search(r'std::array<GameCase, (\d+)> Games', source).group(1))

    def text(token):
        return token[1:-1] if token.startswith('"') else constants[token]

    table = [Game(name, moves.split(), text(captions), text(colours), locked == 'true', text(label1), text(label2),
                  smileys == 'true')
             for name, moves, captions, colours, locked, label1, label2, smileys in _CASE.findall(source)]
    if len(table) != size:
        raise RuntimeError('read %d of the %d games in %s' % (len(table), size, HEADER))
    return table
