"""The page's own lines as the build takes them from the catalogues: the languages page.js picks from
(ui/web/page_texts.py), and each language's file the page fetches (tools/texts/catalogues_to_json.py) with the
lines page.js marks that its catalogue translates."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import polib

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SCRIPT = os.path.join(SOURCE, 'ui', 'web', 'page_texts.py')
PAGE = os.path.join(SOURCE, 'ui', 'web', 'page.js')
CATALOGUES = os.path.join(SOURCE, 'tools', 'texts', 'catalogues_to_json.py')
NO_MODULE = 'Vantrel could not start: reload the page to try again.'
NO_WASM = 'This browser cannot run Vantrel: open the page in a current browser.'


class PageTexts(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix='vantrel-page-texts-')

    def tearDown(self):
        shutil.rmtree(self.folder)

    def catalogue(self, language, entries):
        catalogue = polib.POFile()
        catalogue.metadata = {'Content-Type': 'text/plain; charset=UTF-8', 'Language': language}
        for english, translated in entries.items():
            catalogue.append(polib.POEntry(msgid=english, msgstr=translated, occurrences=[('ui/web/page.js', '1')]))
        path = os.path.join(self.folder, language + '.po')
        catalogue.save(path)
        return path

    def table(self, *catalogues):
        output = os.path.join(self.folder, 'page_texts.js')
        subprocess.run([sys.executable, SCRIPT, output, shutil.which('xgettext'), PAGE, *catalogues], check=True)
        with open(output, encoding='utf-8') as made:
            text = made.read()
        # The script is one assignment of a JSON list, which the page reads as its languages.
        declared = text[text.index('var VantrelLanguages = ') + len('var VantrelLanguages = '):].rstrip().rstrip(';')
        return json.loads(declared)

    def fetched(self, *languages):
        folder = os.path.join(self.folder, 'texts')
        subprocess.run([sys.executable, CATALOGUES, folder, self.folder, *languages], check=True)
        made = {}
        for language in languages:
            with open(os.path.join(folder, language + '.json'), encoding='utf-8') as file:
                made[language] = dict(json.load(file))
        return made

    def test_each_language_with_the_lines_it_translates(self):
        german = self.catalogue('de', {NO_MODULE: 'Vantrel konnte nicht starten: Seite neu laden.',
                                       'Play again': 'Erneut spielen'})
        brazilian = self.catalogue('pt_BR', {NO_WASM: 'Este navegador não roda o Vantrel.', NO_MODULE: ''})
        self.assertEqual(self.table(german, brazilian), ['de', 'pt_BR'])
        self.assertEqual(self.fetched('de', 'pt_BR'), {
            'de': {NO_MODULE: 'Vantrel konnte nicht starten: Seite neu laden.', 'Play again': 'Erneut spielen'},
            'pt_BR': {NO_WASM: 'Este navegador não roda o Vantrel.'},
        })

    def test_a_script_that_marks_no_line_is_refused(self):
        empty = os.path.join(self.folder, 'empty.js')
        with open(empty, 'w', encoding='utf-8') as script:
            script.write("var x = 'Vantrel';\n")
        result = subprocess.run([sys.executable, SCRIPT, os.path.join(self.folder, 'out.js'),
                                 shutil.which('xgettext'), empty], capture_output=True, text=True)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('marks no line', result.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.folder, 'out.js')))


if __name__ == '__main__':
    unittest.main()
