"""The page's own lines in every language of the catalogues, for page.js to say before the module has started:
xgettext finds the lines that page.js marks with pageText(), and polib reads their translations from po/*.po.
Every catalogue's language is in the table, with the lines it translates, so that the page picks the language
the module picks and says in English what its catalogue does not translate yet.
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
    lines = marked_lines(xgettext, script)
    if not lines:
        sys.exit('page_texts.py: %s marks no line with pageText()' % script)
    texts = {}
    for path in catalogues:
        language = os.path.splitext(os.path.basename(path))[0]
        texts[language] = {entry.msgid: entry.msgstr for entry in polib.pofile(path).translated_entries()
                           if entry.msgid in lines and not entry.msgctxt}
    with open(output, 'w', encoding='utf-8') as out:
        out.write("// Made by ui/web/page_texts.py from po/*.po: the page's own lines by the catalogues' languages, "
                  "each by its English.\nvar VantrelPageTexts = %s;\n"
                  % json.dumps(texts, ensure_ascii=False, sort_keys=True))


if __name__ == '__main__':
    main(*sys.argv[1:])
