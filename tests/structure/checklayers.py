#!/usr/bin/env python3
"""Checks the layout and the layering of the libraries:

- every library depends only on libraries below it in LAYER_ORDER, and every #include of a
  library's sources names a header of that library or of a library it depends on (directly or
  through others);
- one library per folder: no folder declares two libraries, and under Dudoviza/ no library's
  folder lies inside another's, so that each folder there is one library on one floor;
- Dudoviza/CMakeLists.txt adds the modules' folders in floor order (LAYER_ORDER);
- the model (MODEL_FOLDERS) holds no window: no class derived from CWnd (dialogs, controls,
  views, frames), no message box;
- the layer table of docs/architecture.md has a row for every library's folder, and its rows
  of Dudoviza/ come in floor order;
- no header outside platform/ and outside/ includes a Qt header.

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
    "dudoviza_geometry",
    "dudoviza_output",
    "dudoviza_items",
    "dudoviza_view",
    "dudoviza_document",
    # linked pictures and placed EPS files
    "dudoviza_linked",
    "dudoviza_export",
    # the roll-up panel bases and the layer manager
    "dudoviza_panels",
    # the shell's lower half: the view's interface, the drawing tools, the command stack
    "dudoviza_tools",
    "dudoviza_generators",
    "dudoviza_effects",
    # the text library's PostScript and glyph outlines
    "dudoviza_textps",
    "dudoviza_text",
    "dudoviza_import",
    "dudoviza_dialogs",
    # the shell's upper half: the frame, the view class, menus and resources
    "dudoviza_frame",
    "dudoviza_app",
]

# The drawing model: it reports through the message hook and reaches the view through
# CItemView, never through a window of its own.
MODEL_FOLDERS = ("Dudoviza/document", "Dudoviza/items", "Dudoviza/geometry")
WINDOW_ROOT = "CWnd"
MESSAGE_BOX = re.compile(r"\b(?:Afx)?MessageBox\s*\(")
MESSAGE_BOX_HEADER = "platform/ui/msgbox.h"
PROGRAM = "Dudoviza"
ARCHITECTURE = os.path.join("docs", "architecture.md")

SKIPPED_TOP = {"build", "tests", "bench", ".git", "docs", "scripts", "cmake"}
LIB_CALL = re.compile(r"\b(vellumet_library|add_library|target_link_libraries)\s*\(([^)]*)\)", re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
QT_INCLUDE = re.compile(r'^\s*#\s*include\s+<(Q[A-Za-z]+(/[A-Za-z]+)?)>', re.M)
CLASS_BASES = re.compile(r"^\s*class\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{", re.M)
BASE_NAME = re.compile(r"(?:public|protected|private)?\s*(?:virtual\s+)?(\w+)\s*$")
MODULE_LIST = re.compile(r"foreach\s*\(\s*sub\s+([^)]*)\)")
# Qt stays inside the platform layer and our forms of the outside libraries.
QT_FOLDERS = ("platform/", "outside/")
KEYWORDS = {"SHARED", "SERIAL", "STATIC", "MODULE", "INTERFACE", "PUBLIC", "PRIVATE", "DEPS", "OBJECT"}


def checked_files(root):
    """Yields (folder relative to root, file name) of every file of the libraries' folders."""
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        if rel.split(os.sep)[0] in SKIPPED_TOP:
            dirnames[:] = []
            continue
        for name in filenames:
            yield rel, name


def read_text(root, path):
    return open(os.path.join(root, path), encoding="utf-8", errors="replace").read()


def read_targets(root):
    """Returns {target: folder}, {target: set of project targets it links} and the faults of
    folders that declare more than one library."""
    folders, deps, faults = {}, {}, []
    for rel, name in checked_files(root):
        if name != "CMakeLists.txt" and not name.endswith(".cmake"):
            continue
        text = re.sub(r"#.*", "", read_text(root, os.path.join(rel, name)))
        for call, args in LIB_CALL.findall(text):
            words = args.split()
            if not words or "$" in words[0]:
                continue
            target = words[0]
            folder = "" if rel == "." else rel
            if call != "target_link_libraries" and target not in folders:
                folders[target] = folder
            deps.setdefault(target, set()).update(
                w for w in words[1:] if w not in KEYWORDS and "::" not in w and "$" not in w)
    by_folder = {}
    for target, folder in folders.items():
        by_folder.setdefault(folder, []).append(target)
    for folder, targets in sorted(by_folder.items()):
        if len(targets) > 1:
            faults.append(f"{folder}: declares {', '.join(sorted(targets))}; one library per folder")
    for target in deps:
        deps[target] &= set(folders)
    return folders, deps, faults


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


def program_faults(root, folders, rank):
    """Under Dudoviza/: no library folder inside another's, and the modules added lowest first."""
    faults = []
    program = {t: f for t, f in folders.items() if f.startswith(PROGRAM + "/")}
    for target, folder in sorted(program.items()):
        for other, outer in program.items():
            if folder.startswith(outer + "/"):
                faults.append(f"{folder} ({target}) lies inside {outer} ({other}): "
                              f"give each library its own folder under {PROGRAM}/")
    match = MODULE_LIST.search(re.sub(r"#.*", "", read_text(root, os.path.join(PROGRAM, "CMakeLists.txt"))))
    if match is None:
        return faults + [f"{PROGRAM}/CMakeLists.txt: no foreach(sub ...) list of its modules"]
    by_folder = {f: t for t, f in program.items()}
    last = None
    for sub in match.group(1).split():
        target = by_folder.get(f"{PROGRAM}/{sub}")
        if target is None or target not in rank:
            continue
        if last is not None and rank[target] < rank[last]:
            faults.append(f"{PROGRAM}/CMakeLists.txt adds {sub} ({target}) after {by_folder_name(program, last)} "
                          f"({last}), which is above it")
        last = target
    return faults


def by_folder_name(program, target):
    return program[target][len(PROGRAM) + 1:]


def window_classes(root):
    """Every class of the sources derived from CWnd, directly or through others."""
    bases = {}
    for rel, name in checked_files(root):
        if name.endswith(".h"):
            for cls, base_list in CLASS_BASES.findall(read_text(root, os.path.join(rel, name))):
                for base in base_list.split(","):
                    m = BASE_NAME.search(base.strip())
                    if m:
                        bases.setdefault(cls, set()).add(m.group(1))
    windows, grew = {WINDOW_ROOT}, True
    while grew:
        grew = False
        for cls, parents in bases.items():
            if cls not in windows and parents & windows:
                windows.add(cls)
                grew = True
    return windows


def model_faults(path, text, windows):
    faults = []
    for cls, base_list in CLASS_BASES.findall(text):
        for base in base_list.split(","):
            m = BASE_NAME.search(base.strip())
            if m and m.group(1) in windows:
                faults.append(f"{path}: {cls} is a window ({m.group(1)}); the model holds no window")
    if MESSAGE_BOX.search(text) or MESSAGE_BOX_HEADER in INCLUDE.findall(text):
        faults.append(f"{path}: a message box in the model; report through the message hook")
    return faults


def table_faults(root, folders, rank):
    """Every library folder has a row in the layer table; Dudoviza/'s rows in floor order."""
    path = os.path.join(root, ARCHITECTURE)
    if not os.path.exists(path):
        return [f"{ARCHITECTURE}: missing"]
    rows = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if cells and cells[0] and not cells[0].startswith("---") and cells[0] != "folder":
                rows.append(cells[0].strip("`"))
    faults = [f"{ARCHITECTURE}: the layer table has no row for {folder} ({target})"
              for target, folder in sorted(folders.items()) if folder and folder not in rows]
    by_folder = {f: t for t, f in folders.items()}
    last = None
    for row in rows:
        target = by_folder.get(row)
        if not row.startswith(PROGRAM + "/") or target not in rank:
            continue
        if last is not None and rank[target] < rank[last]:
            faults.append(f"{ARCHITECTURE}: the row of {row} comes after {folders[last]}, which is above it")
        last = target
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    folders, deps, faults = read_targets(root)
    rank = {t: i for i, t in enumerate(LAYER_ORDER)}
    for target in sorted(folders):
        if target not in rank:
            faults.append(f"{target}: not in the layer order of checklayers.py")
            continue
        for dep in sorted(deps.get(target, ())):
            if dep in rank and rank[dep] >= rank[target]:
                faults.append(f"{target} depends on {dep}, which is not below it")
    faults += program_faults(root, folders, rank)
    faults += table_faults(root, folders, rank)
    windows = window_classes(root)
    for rel, name in checked_files(root):
        if not name.endswith((".cpp", ".h")):
            continue
        path = os.path.normpath(os.path.join(rel, name))
        source_target = owner(folders, path)
        if source_target is None:
            continue
        allowed = closure(deps, source_target) | {source_target}
        text = read_text(root, path)
        if name.endswith(".h") and not path.startswith(QT_FOLDERS):
            for qt_header, _ in QT_INCLUDE.findall(text):
                faults.append(f"{path}: a header outside platform/ and outside/ includes <{qt_header}>")
        if path.startswith(tuple(f + "/" for f in MODEL_FOLDERS)):
            faults += model_faults(path, text, windows)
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
