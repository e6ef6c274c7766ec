#!/usr/bin/env python3
"""Writes each language's translations of the game's texts (po/*.po, read with polib) as a file of its own for the
web page, which fetches only the one of the player's language: FOLDER/LANGUAGE.json, the same texts as the C++
tables of catalogues_to_cpp.py, as a JSON array of [English, translated] pairs sorted by the English's UTF-8 bytes.

    catalogues_to_json.py FOLDER PO-FOLDER LANGUAGE...
"""

import json
import pathlib
import sys

from catalogues_to_cpp import game_texts


def main():
    folder, po_folder = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    for language in sys.argv[3:]:
        text = json.dumps(game_texts(po_folder / f"{language}.po"), ensure_ascii=False, separators=(",", ":"))
        output = folder / f"{language}.json"
        if not output.exists() or output.read_text(encoding="utf-8") != text:
            output.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
