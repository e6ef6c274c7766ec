"""The page's faces, cut down to what the game draws: the characters of the
game's English texts (po/vantrel.pot, and the string literals of the sources
of what is never translated: the About window's letter, the keys' names) and the digits in the files an English
page loads, and the rest of printable ASCII with the other characters of the
translations (the .po files) in one file for the rest of Latin and one for
Cyrillic, each declared with its unicode-range, so that a browser fetches a
file only when the page shows one of its characters. Writes the fonts as WOFF2
(fontTools, with Brotli) and the style sheet with their @font-face rules in
place of the line "/* @FONT_FACES@ */", without its comments and spaces
(rcssmin).

    page_fonts.py CSS_IN CSS_OUT FONT_DIR POT_FILE SOURCE... PO_FILE... -- FAMILY:WEIGHT:FONT:NAME[:ascii]...

A face marked "ascii" draws no translated text and gets all of printable ASCII in one file.
"""

import os
import re
import sys

import polib
import rcssmin
from fontTools import subset
from fontTools.ttLib import TTFont

ASCII = set(range(0x20, 0x7F))
CYRILLIC = set(range(0x0400, 0x0530))
MARKER = '/* @FONT_FACES@ */'


def english_characters(pot_file, sources):
    characters = set(map(ord, '0123456789'))
    for entry in polib.pofile(pot_file):
        for text in [entry.msgid, entry.msgid_plural]:
            characters.update(ord(c) for c in text if c.isprintable())
    # Every character between a pair of quotes; an escape's letter only adds a character to the file.
    for source in sources:
        with open(source, encoding='utf-8') as file:
            for literal in re.findall(r'"((?:[^"\\\n]|\\.)*)"', file.read()):
                characters.update(ord(c) for c in literal if c.isprintable())
    return characters & ASCII


def translated_characters(po_files):
    characters = set()
    for path in po_files:
        for entry in polib.pofile(path):
            for text in [entry.msgstr, *entry.msgstr_plural.values()]:
                characters.update(ord(c) for c in text if c.isprintable())
    return characters


def ranges(code_points):
    """unicode-range's form of a set of code points: "U+20-7E,U+C4"."""
    points = sorted(code_points)
    spans = []
    for point in points:
        if spans and point == spans[-1][1] + 1:
            spans[-1][1] = point
        else:
            spans.append([point, point])
    return ','.join('U+%X' % a if a == b else 'U+%X-%X' % (a, b) for a, b in spans)


def write_subset(source, code_points, destination):
    options = subset.Options()
    options.flavor = 'woff2'
    options.hinting = False
    options.drop_tables += ['FFTM']
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=code_points)
    subsetter.subset(font)
    subset.save_font(font, destination, options)
    # What the file holds, which may be less than asked for: a character the face lacks is left to the next one.
    return set(TTFont(destination).getBestCmap())


def main(arguments):
    split = arguments.index('--')
    css_in, css_out, font_dir, pot_file, *files = arguments[:split]
    sources = [path for path in files if not path.endswith('.po')]
    po_files = [path for path in files if path.endswith('.po')]
    faces = [face.split(':') for face in arguments[split + 1:]]
    english = english_characters(pot_file, sources)
    others = (translated_characters(po_files) | ASCII) - english
    parts = (('', english), ('-latin-ext', others - CYRILLIC), ('-cyrillic', others & CYRILLIC))
    os.makedirs(font_dir, exist_ok=True)
    rules = []
    for family, weight, source, name, *only in faces:
        for suffix, wanted in (('', ASCII),) if only == ['ascii'] else parts:
            if not wanted:
                continue
            file_name = name + suffix + '.woff2'
            held = write_subset(source, wanted, os.path.join(font_dir, file_name))
            rules.append('@font-face {\n    font-family: "%s";\n    src: url(fonts/%s) format("woff2");\n'
                         '    font-weight: %s;\n    font-display: swap;\n    unicode-range: %s;\n}'
                         % (family, file_name, weight, ranges(held & wanted)))
    with open(css_in, encoding='utf-8') as file:
        css = file.read()
    if css.count(MARKER) != 1:
        raise SystemExit('%s: needs the line %s once' % (css_in, MARKER))
    with open(css_out, 'w', encoding='utf-8') as file:
        file.write(rcssmin.cssmin(css.replace(MARKER, '\n'.join(rules))))


if __name__ == '__main__':
    main(sys.argv[1:])
