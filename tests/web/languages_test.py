"""The page in the player's language, as the browser gives it: every text it
draws in the design's face (the shipped Liberation Sans for "MS Sans Serif"),
none in a stand-in for want of a character, and whole inside its control. A
page in English fetches the ASCII faces only, as before there were others."""

import unittest

import catalogues
import keyboards
from page_harness import EXIT_ITEM, PageTest

WIN_TOP_ROW = [0, 3, 1, 4, 2]
SHIPPED_FACES = {'Liberation Sans', 'Comic Neue'}

# Every element of the windows with text of its own, as the player sees it now (the About window's printed
# lines are drawn on its canvas; their copy for screen readers is not shown).
TEXTS = """
return [...document.querySelectorAll('.window :not(.close)')].filter(e => !e.closest('.printed-text')
        && e.getClientRects().length
        && getComputedStyle(e).visibility === 'visible'
        && [...e.childNodes].some(n => n.nodeType === Node.TEXT_NODE && n.textContent.trim()))
    .map(e => [e.textContent, e.scrollWidth <= e.clientWidth + 1 || e.classList.contains('title')]);
"""
FONT_FILES = """
return performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)
    .filter(p => p.startsWith('/fonts/'));
"""
# Every key the page is given from now on, as its own listeners get it.
RECORD_KEYS = """
window._vantrel_keys = [];
addEventListener('keydown', e => _vantrel_keys.push([e.key, e.code, e.altKey]), true);
"""
MENU_OPEN = """
return [...document.querySelectorAll('main .menu > button[aria-expanded="true"]')].map(b => b.textContent);
"""


def drawn_faces(test):
    """For each element of the windows with text, its text and the faces its glyphs were drawn in."""
    test.cdp('DOM.enable')
    test.cdp('CSS.enable')
    root = test.cdp('DOM.getDocument', depth=-1)['root']['nodeId']
    drawn = []
    # The close box's glyph is the frame's, in the face of the system's title bars, as on the desktop.
    for node in test.cdp('DOM.querySelectorAll', nodeId=root, selector='.window :not(.close)')['nodeIds']:
        fonts = test.cdp('CSS.getPlatformFontsForNode', nodeId=node)['fonts']
        if fonts:
            text = test.cdp('DOM.getOuterHTML', nodeId=node)['outerHTML']
            drawn.append((text, {(f['familyName'], f['isCustomFont']) for f in fonts}))
    return drawn


def assert_drawn_in_the_design_s_faces(test, what):
    """Waits, within the harness's bound, until every text is drawn in a shipped face, none in a stand-in."""
    found = {}

    def settled(_state):
        found['faces'] = drawn_faces(test)
        return test.driver.execute_script('return document.fonts.status') == 'loaded' and all(
            face in SHIPPED_FACES and custom for _, fonts in found['faces'] for face, custom in fonts)
    try:
        test.wait_for(settled, 'every text of %s in the shipped faces' % what)
    except AssertionError:
        stand_ins = [(text[:80], fonts) for text, fonts in found['faces']
                     if any(face not in SHIPPED_FACES or not custom for face, custom in fonts)]
        test.fail('%s: drawn in a stand-in: %r' % (what, stand_ins))


def access_key(language, caption):
    """A caption's access key as the language's keyboard layout types it, unshifted."""
    return keyboards.Press(keyboards.LAYOUTS[language], caption.key.lower())


def speak(test, language):
    """The browser's language, for the pages it opens from now on ('' for its own)."""
    agent = test.driver.execute_script('return navigator.userAgent')
    test.cdp('Emulation.setUserAgentOverride', userAgent=agent, acceptLanguage=language)


class SpokenPageTest(PageTest):
    """Each test opens the page itself, in the languages it speaks; the browser's own again after."""

    def setUp(self):
        self.cdp('Network.enable')
        self.cdp('Network.setBypassServiceWorker', bypass=True)
        self.cdp('Emulation.setDeviceMetricsOverride',
                 width=self.width, height=self.height, deviceScaleFactor=self.scale, mobile=False)

    def tearDown(self):
        speak(self, '')


class Languages(SpokenPageTest):
    width, height = 1000, 600

    def open_in(self, language, spoken=None):
        """The page in the browser's `language`, which it speaks as `spoken` (the same unless said)."""
        speak(self, language)
        self.open(ready=False)
        self.assertEqual(self.driver.execute_script('return navigator.languages[0]'), language)
        state = self.wait_for(lambda s: s['shown'] and s['turn'], 'the main window')
        # A screen reader takes the voice of the language the page says it speaks.
        self.assertEqual(self.driver.execute_script('return [document.documentElement.lang, document.dir]'),
                         [spoken or language, 'ltr'])
        return state

    def assert_every_text_in_the_design_s_face(self, what):
        assert_drawn_in_the_design_s_faces(self, what)
        texts = self.driver.execute_script(TEXTS)
        self.assertTrue(texts)
        self.assertEqual([text for text, fits in texts if not fits], [], what + ': texts wider than their controls')
        return ''.join(text for text, _ in texts)

    def walk_through(self, language):
        """Every window and menu of the page in turn, each text judged where it is drawn."""
        shown = self.assert_every_text_in_the_design_s_face(language + ': the main window')
        for title in (1, 2):
            self.click('main .menu:nth-of-type(%d) > button' % title)
            self.wait_for(lambda s: self.driver.execute_script(
                'return !document.querySelector("main .menu:nth-of-type(%d) .popup").hidden' % title), 'the menu')
            shown += self.assert_every_text_in_the_design_s_face('%s: menu %d' % (language, title))
            self.click('main .menu:nth-of-type(%d) > button' % title)
        for cell in WIN_TOP_ROW:
            self.click_cell(cell)
        self.wait_for(lambda s: s['smileys'] == [True, True], 'the win')
        shown += self.assert_every_text_in_the_design_s_face(language + ': the win')
        self.menu(2, 1)
        self.wait_for(lambda s: s['about'] == 'shown', 'the About window')
        shown += self.assert_every_text_in_the_design_s_face(language + ': the About window')
        return shown

    def test_translated_pages_draw_in_the_design_s_faces(self):
        for language, script in (('de', 'latin-ext'), ('pl', 'latin-ext'), ('cs', 'latin-ext'),
                                 ('ru', 'cyrillic'), ('uk', 'cyrillic')):
            with self.subTest(language=language):
                self.open_in(language)
                shown = self.walk_through(language)
                # The translation showed characters beyond ASCII, and their face came from their own file.
                self.assertTrue(any(ord(c) > 0x7E for c in shown), shown)
                files = self.driver.execute_script(FONT_FILES)
                self.assertTrue(any(script in path for path in files), files)
                if script == 'latin-ext':
                    self.assertFalse(any('cyrillic' in path for path in files), files)

    def test_the_page_s_own_lines_in_the_player_s_language(self):
        self.open_in('de')
        self.menu(1, EXIT_ITEM)
        self.wait_for(lambda s: s['windows'] == 0 and s['notice'] == ['Das Spiel wurde beendet.']
                      and s['focus'] == 'Erneut spielen', 'the end of the game said in German')
        self.open_in('ru')
        self.driver.execute_script('window._vantrel_click(7, 0, 0);')
        self.wait_for(lambda s: s['notice'] == ['Vantrel должен завершить работу: an event for a window that does '
                                                'not exist.'], 'the failure said in Russian')

    def test_the_page_s_lines_before_the_module_and_about_its_address_in_the_player_s_language(self):
        # Each in its catalogue's words, in English where the catalogue does not translate it yet.
        no_wasm = 'This browser cannot run Vantrel: open the page in a current browser.'
        no_module = 'Vantrel could not start: reload the page to try again.'
        notice = 'The address asks for a value the game does not take ({1}): it plays with the default instead.'
        for language in ['en'] + catalogues.languages():
            with self.subTest(language=language):
                words = {} if language == 'en' else catalogues.translations(language)
                speak(self, catalogues.browser_tag(language))
                script = self.cdp('Page.addScriptToEvaluateOnNewDocument', source='delete window.WebAssembly;')
                try:
                    self.open(ready=False)
                    self.wait_for(lambda s: s['notice'] == [words.get(no_wasm, no_wasm)] and s['windows'] == 0,
                                  'the line about WebAssembly')
                finally:
                    self.cdp('Page.removeScriptToEvaluateOnNewDocument', identifier=script['identifier'])
                self.cdp('Network.setBlockedURLs', urls=['*/vantrel.js'])
                try:
                    self.open(ready=False)
                    self.wait_for(lambda s: s['notice'] == [words.get(no_module, no_module)] and s['windows'] == 0,
                                  'the line about the module')
                finally:
                    self.cdp('Network.setBlockedURLs', urls=[])
                self.open('index.html?computer=hard', ready=False)
                said = words.get(notice, notice).replace('{1}', 'computer=hard')
                self.wait_for(lambda s: self.driver.execute_script(
                    'const r = document.querySelector(".remark");'
                    'return r && [r.querySelector("p").textContent, r.querySelector("button").textContent];')
                    == [said, words.get('Dismiss', 'Dismiss')], 'the line about the address')

    def test_an_english_page_fetches_the_ascii_faces_only(self):
        self.open_in('en-GB', spoken='en')
        self.assertEqual(self.state()['turn'], 'Player-1')
        self.walk_through('en-GB')
        self.assertEqual(sorted(self.driver.execute_script(FONT_FILES)),
                         ['/fonts/ComicNeue-Bold.woff2', '/fonts/LiberationSans-Bold.woff2',
                          '/fonts/LiberationSans-Regular.woff2'])

    def open_with_keys_recorded(self, language):
        """The page in a catalogue's language ('en' for the design's own), a mark on its board, and every
        key it is given from then on recorded."""
        self.open_in(catalogues.browser_tag(language))
        self.driver.execute_script(RECORD_KEYS)
        self.click_cell(0)
        self.wait_for(lambda s: s['captions'] == 'X,,,,,,,,', 'the first mark')

    def press(self, presses, alt=False):
        """Presses each key as its layout sends it, and makes sure the page got just that."""
        self.driver.execute_script('_vantrel_keys.length = 0')
        if alt:
            keyboards.with_alt(self, *presses)
        else:
            for press in presses:
                press.send(self)
        self.assertEqual([k for k in self.driver.execute_script('return _vantrel_keys') if k[0] != 'Alt'],
                         [[press.key, press.code, alt] for press in presses])

    def menu_open(self):
        return self.driver.execute_script(MENU_OPEN)

    def on_first_cell(self):
        return self.driver.execute_script('return document.activeElement === document.querySelector(arguments[0])',
                                          self.cell(0))

    def test_the_menus_by_their_access_keys_in_every_language(self):
        # Alt and the menu's letter, then the item's letter alone or with Alt, on the layout of the language's
        # players; the letters are the catalogue's, as a key of that layout types them unshifted.
        for language in ['en'] + catalogues.languages():
            with self.subTest(language=language):
                captions = catalogues.menu_captions(language)
                game, new_game, other, about = (captions[c] for c in ('&Game', '&New Game', '&Other', '&About'))
                self.open_with_keys_recorded(language)
                self.press([access_key(language, game)], alt=True)
                self.wait_for(lambda s: s['focus'] == new_game.text and self.menu_open() == [game.text],
                              'the first menu open on its first item')
                self.press([access_key(language, new_game)])
                self.wait_for(lambda s: s['captions'] == ',,,,,,,,' and not self.menu_open()
                              and self.on_first_cell() and s['windows'] == 1, 'a new game, the menu closed')
                self.press([access_key(language, other)], alt=True)
                self.wait_for(lambda s: s['focus'] == about.text and self.menu_open() == [other.text],
                              'the second menu open on its item')
                self.press([access_key(language, about)], alt=True)
                self.wait_for(lambda s: s['about'] == 'shown' and not self.menu_open() and s['windows'] == 2,
                              'the About window')

    def test_letters_by_what_the_key_types_before_where_it_is(self):
        french, english = catalogues.menu_captions('fr'), catalogues.menu_captions('en')
        # On a French keyboard A is where the US layout has Q, the letter of the first menu's Quitter:
        # Alt+A there never quits; the game goes on, for Alt and the menu's letter and that of its first item.
        stray = keyboards.Press('fr', 'a')
        self.assertEqual(stray.code, 'Key' + french['&Exit'].key.upper())
        # Option and G type © on a Mac: the key's place still opens the menu whose letter it has.
        option_g = keyboards.Press('us', '©', variant='mac', level=3)
        self.assertEqual(option_g.code, 'Key' + english['&Game'].key.upper())
        # A Russian keyboard types п and т on the keys of the English page's G and N.
        russian = [keyboards.Press('ru', c) for c in 'пт']
        self.assertEqual([p.code for p in russian], ['Key' + english[c].key.upper() for c in ('&Game', '&New Game')])
        cases = {
            'a French keyboard': ('fr', [(True, [access_key('fr', french['&Game']), stray]),
                                         (True, [access_key('fr', french['&Game']),
                                                 access_key('fr', french['&New Game'])])]),
            'Option on a Mac': ('en', [(True, [option_g]), (False, [access_key('en', english['&New Game'])])]),
            'a Russian keyboard': ('en', [(True, russian[:1]), (False, russian[1:])]),
        }
        for case, (language, steps) in cases.items():
            with self.subTest(case):
                self.open_with_keys_recorded(language)
                for alt, presses in steps:
                    self.press(presses, alt=alt)
                self.wait_for(lambda s: s['captions'] == ',,,,,,,,' and not self.menu_open() and s['windows'] == 1
                              and not s['notice'], 'a new game, and nothing else')


if __name__ == '__main__':
    unittest.main()
