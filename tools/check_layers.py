#!/usr/bin/env python3
"""Checks that the code keeps its layers: a layer includes only itself and the layers below it,
and SDL is included only by the engine and the application's entry.

    tools/check_layers.py [ROOT]     ROOT: the checkout (default: the one holding this script)

Looks at src/<layer>/ and at the tests of each layer (tests/<layer>/), which may use what their
layer may. Prints one line per fault, `FILE:LINE: what`, and exits with 1 when there is any.
"""
import os
import re
import sys

# Lowest first; each layer with the layers it may use. Keep in step with the libraries that
# CMakeLists.txt links and with the README's layout.
BELOW = {
    "engine": set(),
    "world": {"engine"},
    "shell": {"engine", "world"},
    "game": {"engine", "world", "shell"},
    "menu": {"engine", "world", "shell", "game"},
    "editor": {"engine", "world", "shell", "game"},
    # A minigame runs on the menu's stage.
    "minigames": {"engine", "world", "shell", "game", "menu"},
    "app": {"engine", "world", "shell", "game", "menu", "editor", "minigames"},
}
SDL_ALLOWED = {"engine", "app"}
SOURCE_ENDINGS = (".h", ".hpp", ".c", ".cc", ".cpp")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def faults_in(path, shown, layer):
    faults = []
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
    except OSError as e:
        return [f"{shown}: cannot read: {e.strerror}"]
    for number, line in enumerate(lines, 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        target = m.group(2)
        top = target.split("/", 1)[0]
        if "/" in target and top in BELOW and top != layer and top not in BELOW[layer]:
            faults.append(f"{shown}:{number}: {layer} includes {target} ({top} is not below {layer})")
        if (top == "SDL2" or re.match(r"SDL(_\w+)?\.h$", top)) and layer not in SDL_ALLOWED:
            faults.append(f"{shown}:{number}: {layer} includes {target} (SDL belongs to engine and app only)")
    return faults


def check(root):
    faults = []
    for tree in ("src", "tests"):
        for layer in BELOW:
            base = os.path.join(root, tree, layer)
            for folder, subfolders, files in os.walk(base):
                subfolders.sort()
                for name in sorted(files):
                    if name.endswith(SOURCE_ENDINGS):
                        path = os.path.join(folder, name)
                        faults += faults_in(path, os.path.relpath(path, root), layer)
    return faults


def main(argv):
    if len(argv) > 2:
        print("usage: check_layers.py [ROOT]", file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if not os.path.isdir(os.path.join(root, "src")):
        print(f"check_layers: no src/ folder in {root}", file=sys.stderr)
        return 2
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} include(s) across the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
