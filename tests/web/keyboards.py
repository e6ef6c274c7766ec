"""Keys as a keyboard of a given layout sends them to the browser: which
physical key types a character (asked of Debian's keyboard layouts through
xkbcli how-to-type), and that key's press through the DevTools protocol, with
the character as the key and the place as the code."""

import functools
import re
import string
import subprocess

# The keyboard layout of each language's players, by the layouts' names in xkb.
LAYOUTS = {'en': 'us', 'cs': 'cz', 'de': 'de', 'es': 'es', 'fr': 'fr', 'it': 'it', 'nl': 'nl', 'pl': 'pl',
           'pt_BR': 'br', 'ru': 'ru', 'uk': 'ua'}
ALT = 1
ROW = re.compile(r'^\s*\d+\s+(?P<key>\S+)\s+\d+\s+.+?\s+(?P<level>\d+)\s+\[(?P<modifiers>[^]]*)\]\s*$')


@functools.lru_cache(maxsize=None)
def places(layout, character, variant=''):
    """Every (key name, level, modifiers) that types the character in the layout."""
    command = ['xkbcli', 'how-to-type', '--layout', layout] + (['--variant', variant] if variant else [])
    output = subprocess.run(command + [str(ord(character))], check=True, capture_output=True, text=True).stdout
    return [(row['key'], int(row['level']), row['modifiers'].split())
            for row in map(ROW.match, output.splitlines()) if row]


@functools.lru_cache(maxsize=None)
def letter_keys():
    """The letter keys' names in xkb by their codes in the browser, which name each by the letter the US
    layout has on it: <AB05> is KeyB."""
    return {places('us', letter)[0][0]: letter for letter in string.ascii_lowercase}


class Press:
    """One key as a layout sends it: the character it types at a level, on a physical key."""

    def __init__(self, layout, character, variant='', level=1):
        found = [key for key, at, _ in places(layout, character, variant) if at == level]
        if not found:
            raise LookupError('%r is not at level %d of any key of the %s layout' % (character, level, layout))
        us_letter = letter_keys().get(found[0])
        if us_letter is None:
            raise LookupError('%r is on %s, not a letter key: name its code here' % (character, found[0]))
        self.key, self.code = character, 'Key' + us_letter.upper()
        # Chromium's key code: the letter the key types where that is a Latin one, the US letter of its place
        # otherwise.
        latin = character.lower() if character.lower() in string.ascii_lowercase else us_letter
        self.key_code = ord(latin.upper())

    def __repr__(self):
        return 'Press(key=%r, code=%r)' % (self.key, self.code)

    def send(self, test, alt=False):
        """Presses and releases the key; with Alt held, as hold_alt leaves it, when asked."""
        key = dict(key=self.key, code=self.code, windowsVirtualKeyCode=self.key_code, modifiers=ALT if alt else 0)
        test.cdp('Input.dispatchKeyEvent', type='keyDown', text=self.key, unmodifiedText=self.key, **key)
        test.cdp('Input.dispatchKeyEvent', type='keyUp', **key)


ALT_KEY = dict(key='Alt', code='AltLeft', windowsVirtualKeyCode=18)


def with_alt(test, *presses):
    """The left Alt held down through the presses, then let go."""
    test.cdp('Input.dispatchKeyEvent', type='rawKeyDown', modifiers=ALT, **ALT_KEY)
    for press in presses:
        press.send(test, alt=True)
    test.cdp('Input.dispatchKeyEvent', type='keyUp', modifiers=0, **ALT_KEY)
