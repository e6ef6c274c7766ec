#!/usr/bin/env python3
"""Turns the translations of the game's texts (po/*.po, read with polib) into
the C++ tables the run times carry: for each language named (the build
reads them from po/LINGUAS), its translated texts sorted by their English. Entries only the desktop entry or
the AppStream metadata use, fuzzy ones and untranslated ones are left out:
the game shows its own English text where a catalogue has none.

    catalogues_to_cpp.py OUTPUT.cpp PO-FOLDER LANGUAGE...
"""

import pathlib
import sys

import polib


def cpp_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    for control in range(0x20):
        escaped = escaped.replace(chr(control), "\\x%02x" % control)
    return '"' + escaped + '"'


def game_texts(po_path):
    catalogue = polib.pofile(str(po_path))
    texts = {}
    for entry in catalogue.translated_entries():
        if entry.obsolete or "fuzzy" in entry.flags or entry.msgctxt is not None:
            continue
        if all(source.startswith("packaging/") for source, _ in entry.occurrences):
            continue
        if entry.msgid in texts:
            sys.exit(f"{po_path}: {entry.msgid!r} twice")
        texts[entry.msgid] = entry.msgstr
    return sorted(texts.items(), key=lambda item: item[0].encode("utf-8"))


def main():
    output, po_folder = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    languages = sys.argv[3:]
    lines = [
        "// Made by tools/texts/catalogues_to_cpp.py from po/*.po; do not edit.",
        "",
        '#include "po/catalogue.h"',
        "",
        "#include <array>",
        "",
        "namespace vantrel::translations {",
        "",
        "namespace {",
    ]
    for language in languages:
        texts = game_texts(po_folder / f"{language}.po")
        lines.append(f"constexpr std::array<Translation, {len(texts)}> texts_{language}{{{{")
        lines += [f"    {{{cpp_string(english)}, {cpp_string(translated)}}}," for english, translated in texts]
        lines.append("}};")
    lines.append("")
    lines.append(f"constexpr std::array<Catalogue, {len(languages)}> all{{{{")
    lines += [f'    {{"{language}", texts_{language}}},' for language in languages]
    lines += [
        "}};",
        "",
        "} // namespace",
        "",
        "std::span<const Catalogue> catalogues()",
        "{",
        "    return all;",
        "}",
        "",
        "} // namespace vantrel::translations",
        "",
    ]
    text = "\n".join(lines)
    if not output.exists() or output.read_text(encoding="utf-8") != text:
        output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
