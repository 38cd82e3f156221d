#!/usr/bin/env python3
"""Checks the layering of the libraries: every library depends only on libraries below it in
LAYER_ORDER, every #include of a library's sources names a header of that library or of a
library it depends on (directly or through others), and no header outside platform/ and
outside/ includes a Qt header.

A folder belongs to the library declared in it, or else to the library of the nearest folder
above it that declares one. Tests and benchmarks may include anything and are not checked.
Run: checklayers.py <repository root>. Prints each violation; exits 1 when there is one."""

import os
import re
import sys

# Lowest first. A library may depend only on libraries before it in this list.
LAYER_ORDER = [
    "platform_core",
    "platform_gdi",
    "platform_ui",
    "platform_ui_testing",
    "outside_quillanrecords",
    "outside_general",
    "outside_convert",
    "outside_picfile",
    "outside_quillan2",
    "outside_quillan1",
    "outside_generalui",
    "quillan3_hyphenpatterns",
    "quillan3",
    # the text library's PostScript writer
    "outside_util",
    "dudoviza_geometry",
    "dudoviza_output",
    "dudoviza_items",
    "dudoviza_view",
    "dudoviza_document",
    # linked pictures and placed EPS files
    "dudoviza_linked",
    "dudoviza_export",
    "dudoviza_panels",
    "dudoviza_shell_view",
    "dudoviza_generators",
    "dudoviza_effects",
    "dudoviza_text",
    "dudoviza_import",
    "dudoviza_dialogs",
    "dudoviza_shell",
    "dudoviza_app",
]

SKIPPED_TOP = {"build", "tests", "bench", ".git", "docs", "scripts", "cmake"}
LIB_CALL = re.compile(r"\b(vellumet_library|add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
QT_INCLUDE = re.compile(r'^\s*#\s*include\s+<(Q[A-Za-z]+(/[A-Za-z]+)?)>', re.M)
# Qt stays inside the platform layer and our forms of the outside libraries.
QT_FOLDERS = ("platform/", "outside/")
KEYWORDS = {"SHARED", "SERIAL", "STATIC", "MODULE", "INTERFACE", "PUBLIC", "PRIVATE", "DEPS"}


def checked_files(root):
    """Yields (folder relative to root, file name) of every file of the libraries' folders."""
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        if rel.split(os.sep)[0] in SKIPPED_TOP:
            dirnames[:] = []
            continue
        for name in filenames:
            yield rel, name


def read_targets(root):
    """Returns {target: folder} and {target: set of project targets it links}."""
    folders, deps = {}, {}
    for rel, name in checked_files(root):
        if name != "CMakeLists.txt" and not name.endswith(".cmake"):
            continue
        text = re.sub(r"#.*", "", open(os.path.join(root, rel, name), encoding="utf-8").read())
        for call, args in LIB_CALL.findall(text):
            words = args.split()
            if not words or "$" in words[0]:
                continue
            target = words[0]
            if call != "target_link_libraries":
                folders.setdefault(target, "" if rel == "." else rel)
            deps.setdefault(target, set()).update(
                w for w in words[1:] if w not in KEYWORDS and "::" not in w and "$" not in w)
    for target in deps:
        deps[target] &= set(folders)
    return folders, deps


def closure(deps, target, seen=None):
    seen = set() if seen is None else seen
    for dep in deps.get(target, ()):
        if dep not in seen:
            seen.add(dep)
            closure(deps, dep, seen)
    return seen


def owner(folders, path):
    """The target whose folder is the longest prefix of path's folder."""
    best, best_len = None, -1
    folder = os.path.dirname(path)
    for target, tfolder in folders.items():
        if (folder == tfolder or folder.startswith(tfolder + "/")) and len(tfolder) > best_len:
            best, best_len = target, len(tfolder)
    return best


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    folders, deps = read_targets(root)
    rank = {t: i for i, t in enumerate(LAYER_ORDER)}
    faults = []
    for target in sorted(folders):
        if target not in rank:
            faults.append(f"{target}: not in the layer order of checklayers.py")
            continue
        for dep in sorted(deps.get(target, ())):
            if dep in rank and rank[dep] >= rank[target]:
                faults.append(f"{target} depends on {dep}, which is not below it")
    for rel, name in checked_files(root):
        if not name.endswith((".cpp", ".h")):
            continue
        path = os.path.normpath(os.path.join(rel, name))
        source_target = owner(folders, path)
        if source_target is None:
            continue
        allowed = closure(deps, source_target) | {source_target}
        text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read()
        if name.endswith(".h") and not path.startswith(QT_FOLDERS):
            for qt_header, _ in QT_INCLUDE.findall(text):
                faults.append(f"{path}: a header outside platform/ and outside/ includes <{qt_header}>")
        for header in INCLUDE.findall(text):
            header_target = owner(folders, header)
            if header_target is not None and header_target not in allowed:
                faults.append(f"{path}: includes {header} of {header_target}, "
                              f"which {source_target} does not depend on")
    for fault in faults:
        print(fault)
    print(f"{len(folders)} libraries checked, {len(faults)} layering faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
