"""The languages of the catalogues, for page.js to pick the one the module speaks before the module has started,
and to fetch its catalogue (texts/LANGUAGE.json, tools/texts/catalogues_to_json.py), which holds the page's own
lines too: xgettext finds the lines that page.js marks with pageText(), and a script that marks none is refused,
since its lines would then be in no catalogue.
    page_texts.py OUTPUT.js XGETTEXT page.js LANGUAGE.po..."""

import json
import os
import subprocess
import sys

import polib


def marked_lines(xgettext, script):
    template = subprocess.run([xgettext, '--language=JavaScript', '--keyword=pageText', '--from-code=UTF-8',
                               '--omit-header', '--output=-', script],
                              check=True, capture_output=True, text=True).stdout
    return {entry.msgid for entry in polib.pofile(template)} if template.strip() else set()


def main(output, xgettext, script, *catalogues):
    if not marked_lines(xgettext, script):
        sys.exit('page_texts.py: %s marks no line with pageText()' % script)
    languages = sorted(os.path.splitext(os.path.basename(path))[0] for path in catalogues)
    with open(output, 'w', encoding='utf-8') as out:
        out.write("// Made by ui/web/page_texts.py from po/LINGUAS: the catalogues' languages.\n"
                  "var VantrelLanguages = %s;\n" % json.dumps(languages))


if __name__ == '__main__':
    main(*sys.argv[1:])
