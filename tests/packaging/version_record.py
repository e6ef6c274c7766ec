#!/usr/bin/python3
"""Prints the version record of a Windows executable, one field a line, as
read by pefile: the fixed part, each string of each string table, and the
translations."""

import sys

import pefile


def version(high, low):
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"


def main(path):
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    if not hasattr(pe, "VS_FIXEDFILEINFO") or len(pe.VS_FIXEDFILEINFO) != 1:
        sys.exit(f"{path}: not exactly one version record")
    fixed = pe.VS_FIXEDFILEINFO[0]
    if fixed.Signature != 0xFEEF04BD:
        sys.exit(f"{path}: the fixed file information has a bad signature")
    print(f"fixed struct-version 0x{fixed.StrucVersion:08X}")
    print(f"fixed file-version {version(fixed.FileVersionMS, fixed.FileVersionLS)}")
    print(f"fixed product-version {version(fixed.ProductVersionMS, fixed.ProductVersionLS)}")
    print(f"fixed flags-mask 0x{fixed.FileFlagsMask:02X}")
    print(f"fixed flags 0x{fixed.FileFlags:02X}")
    print(f"fixed os 0x{fixed.FileOS:08X}")
    print(f"fixed type 0x{fixed.FileType:02X}")
    print(f"fixed subtype 0x{fixed.FileSubtype:02X}")
    for block in pe.FileInfo[0]:
        key = block.Key.decode()
        if key == "StringFileInfo":
            for table in block.StringTable:
                for name, value in table.entries.items():
                    print(f"string {table.LangID.decode()} {name.decode()}={value.decode()}")
        elif key == "VarFileInfo":
            for var in block.Var:
                for name, value in var.entry.items():
                    language, codepage = (int(part, 16) for part in value.split())
                    print(f"var {name.decode()} 0x{language:04X} {codepage}")
        else:
            sys.exit(f"{path}: unknown block {key}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: version_record.py EXECUTABLE")
    main(sys.argv[1])
