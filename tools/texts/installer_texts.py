#!/usr/bin/env python3
"""Writes the Windows installer's languages (read with polib): for English and
each language of po/LINGUAS, NSIS's own language file and the translations of
the installer's texts (packaging/windows/installer.pot) as LangStrings, and
the macro that finds the installer's language for one of the player's display
languages, as the game picks its catalogue.

    installer_texts.py OUTPUT.nsh PO-FOLDER INSTALLER.pot
"""

import pathlib
import sys

import polib

# NSIS's name of each language's file in Contrib/Language files.
NSIS_LANGUAGES = {
    "cs": "Czech",
    "de": "German",
    "es": "Spanish",
    "fr": "French",
    "it": "Italian",
    "nl": "Dutch",
    "pl": "Polish",
    "pt_BR": "PortugueseBR",
    "ru": "Russian",
    "uk": "Ukrainian",
}


def nsis_string(text):
    escaped = text.replace("$", "$$").replace('"', '$\\"').replace("\n", "$\\n")
    return '"' + escaped + '"'


def installer_texts(pot_path):
    """The installer's texts: (LangString name, English) in the template's order."""
    texts = []
    for entry in polib.pofile(str(pot_path)):
        names = [line.split()[1] for line in entry.comment.splitlines() if line.startswith("LangString ")]
        if len(names) != 1:
            sys.exit(f"{pot_path}: {entry.msgid!r} names no LangString in its first comment")
        texts.append((names[0], entry.msgid))
    return texts


def main():
    output, po_folder, pot_path = (pathlib.Path(argument) for argument in sys.argv[1:4])
    languages = [line.strip() for line in (po_folder / "LINGUAS").read_text().splitlines()
                 if line.strip() and not line.startswith("#")]
    unknown = [language for language in languages if language not in NSIS_LANGUAGES]
    if unknown:
        sys.exit(f"{sys.argv[0]}: no NSIS language file named for {', '.join(unknown)}: add it to NSIS_LANGUAGES")
    texts = installer_texts(pot_path)
    lines = [
        "; Made by tools/texts/installer_texts.py from po/*.po; do not edit.",
        "",
        '!insertmacro MUI_LANGUAGE "English"',
    ]
    lines += [f'!insertmacro MUI_LANGUAGE "{NSIS_LANGUAGES[language]}"' for language in languages]
    lines.append("")
    translated = {}
    for language in languages:
        catalogue = polib.pofile(str(po_folder / f"{language}.po"))
        translated[language] = {entry.msgid: entry.msgstr for entry in catalogue.translated_entries()
                                if "fuzzy" not in entry.flags and entry.msgctxt is None}
    every = {}
    for name, english in texts:
        lines.append(f"LangString {name} ${{LANG_ENGLISH}} {nsis_string(english)}")
        every[name] = [english]
        for language in languages:
            text = translated[language].get(english) or english
            lines.append(f"LangString {name} ${{LANG_{NSIS_LANGUAGES[language].upper()}}} {nsis_string(text)}")
            if text not in every[name]:
                every[name].append(text)
    # Each text in every language, for what an install in another language named: VANTREL_EVERY_NAME DO calls
    # the macro DO with each.
    for name, variants in every.items():
        lines += ["", f"!macro VANTREL_EVERY_{name} DO"]
        lines += [f"    !insertmacro ${{DO}} {nsis_string(text)}" for text in variants]
        lines.append("!macroend")
    # The game takes a catalogue named with the region ("pt_BR") for that
    # region alone, and one named by the language alone for any region.
    lines += [
        "",
        "; The installer's language for a display language, LANGUAGE (\"pt\") and",
        "; REGIONAL (\"pt-BR\"), in OUT; OUT empty when there is none.",
        "!macro VANTREL_CATALOGUE_LANGUAGE LANGUAGE REGIONAL OUT",
        '    StrCpy ${OUT} ""',
    ]
    keyword = "${If}"
    for language in sorted(languages, key=lambda name: "_" not in name):
        nsis_id = f"${{LANG_{NSIS_LANGUAGES[language].upper()}}}"
        if "_" in language:
            lines.append(f'    {keyword} ${{REGIONAL}} == "{language.replace("_", "-")}"')
        else:
            lines.append(f'    {keyword} ${{LANGUAGE}} == "{language}"')
        lines.append(f"        StrCpy ${{OUT}} {nsis_id}")
        keyword = "${ElseIf}"
    lines += ["    ${EndIf}", "!macroend", ""]
    text = "\n".join(lines)
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
