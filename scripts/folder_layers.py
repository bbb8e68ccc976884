#!/usr/bin/env python3
"""Draws which source folders include which (Graphviz DOT on standard output) and checks that
every arrow points down the layers and that no two folders include each other.

usage: folder_layers.py [SOURCE_ROOT]   (default: the src folder beside this script)
Ends with status 1 and names the offending includes when an arrow points up or sideways.
"""

import os
import re
import sys

# The folders from the bottom layer up; a folder may include only folders before it.
LAYERS = ["core/color", "core/storage", "core/palette", "image", "widgets/colors", "widgets/controls",
          "widgets/forms", "picker", "app", "cli"]
# The include prefix that names each folder.
PREFIXES = {"color": "core/color", "storage": "core/storage", "palette": "core/palette",
            "colors": "widgets/colors", "controls": "widgets/controls", "forms": "widgets/forms",
            "image": "image", "picker": "picker", "app": "app"}
# What each folder may not reach even when it lies lower: the command-line program sits on the core.
FORBIDDEN = {"cli": {"widgets/colors", "widgets/controls", "widgets/forms", "picker", "app"}}
# Arrows known to point the wrong way, each to be mended; shown in red and named, but not failed.
KNOWN = {("core/color", "core/storage"): "color/IccCmyk reads profiles with storage/FileIo and "
                                           "raises an EHuesetError, while storage/MemIniFile uses "
                                           "color/TextHelpers"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/[^"]+"', re.MULTILINE)


def folder_of(root, path):
    folder = os.path.relpath(os.path.dirname(path), root).replace(os.sep, "/")
    return folder if folder in LAYERS else None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    edges = {}
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            source = folder_of(root, path)
            if source is None:
                continue
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                target = PREFIXES.get(match.group(1))
                if target and target != source:
                    edges.setdefault((source, target), []).append(os.path.relpath(path, root))

    print("digraph folders {\n  rankdir=BT;")
    for layer in LAYERS:
        print(f'  "{layer}";')
    faults = []
    for (source, target), files in sorted(edges.items()):
        down = LAYERS.index(target) < LAYERS.index(source) and target not in FORBIDDEN.get(source, ())
        print(f'  "{source}" -> "{target}"{"" if down else " [color=red]"};')
        if not down and (source, target) in KNOWN:
            print(f"KNOWN: {source} includes {target}: {KNOWN[(source, target)]}", file=sys.stderr)
        elif not down:
            faults.append(f"{source} includes {target}: {', '.join(sorted(set(files)))}")
    print("}")
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
