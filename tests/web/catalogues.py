"""What the page should show in each language of po/LINGUAS, read from the
catalogues themselves through polib: the menus' captions, each with its
access key ('&' before it), by the English caption of the design."""

import os

import polib

PO = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'po')


def languages():
    """The catalogues' languages, as po/LINGUAS lists them."""
    with open(os.path.join(PO, 'LINGUAS'), encoding='utf-8') as listed:
        return [line.strip() for line in listed if line.strip() and not line.startswith('#')]


def browser_tag(language):
    """The language as a browser names it: "pt_BR" is "pt-BR"."""
    return language.replace('_', '-')


def translations(language):
    """Every translated text of a language's catalogue, by its English text."""
    catalogue = polib.pofile(os.path.join(PO, language + '.po'))
    return {entry.msgid: entry.msgstr for entry in catalogue.translated_entries() if not entry.msgctxt}


class Caption:
    """A menu caption as written in a catalogue: its text as shown, the character after '&' and what comes
    before and after that character."""

    def __init__(self, marked):
        mark = marked.index('&')
        self.before, self.key, self.after = marked[:mark], marked[mark + 1], marked[mark + 2:]
        self.text = self.before + self.key + self.after

    def __repr__(self):
        return 'Caption(%r)' % (self.before + '&' + self.key + self.after)


def menu_captions(language):
    """The menus' captions in a language ('en' for the design's own), by the design's captions (with their
    '&'): the template's texts whose note says that '&' marks an access key, less those the catalogue does not
    translate yet."""
    marked = [entry.msgid for entry in polib.pofile(os.path.join(PO, 'vantrel.pot'))
              if '& marks its access key' in entry.comment]
    texts = {msgid: msgid for msgid in marked} if language == 'en' else translations(language)
    return {msgid: Caption(texts[msgid]) for msgid in marked if msgid in texts}
