#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds the build to the layer table of docs/ARCHITECTURE.md.

check_layers.py BUILD_DIR [SOURCE_DIR]

The table (section "Who may use whom") is the one source: each row names a folder, its
CMake target, the folders it may use and the outside libraries it may use. Fails when
- a folder of src/ has no row, or a row's target is not in the build;
- a target links other targets of the project than its row allows (a target without a row,
  as noctila_core, is never allowed), or fewer, or an outside library its row does not name
  (BUILD_DIR's layer_links.txt, written by cmake/LayerLinks.cmake, says what each target
  links);
- an object was compiled from a header of a folder its row does not allow, or from an SDL or
  CUPS header where its row does not name them (`ninja -t deps`: every header the compiler
  really read, however it was included);
- an object of a row that does not name "the system" among its outside libraries read one
  of the system's headers that host/system.h stands for (cmake/Fence.cmake stops them by
  name; this finds them however they were reached), or a file of ours there includes
  unistd.h or strings.h, which the C and C++ libraries themselves include and so the fence
  cannot stop everywhere.
"""
import os
import re
import subprocess
import sys

TABLE_HEADING = "## Who may use whom"
# The hosts other than the null host are built only when asked for (NOCTILA_SDL_HOST, ...).
OPTIONAL_FOLDERS = re.compile(r"^host/(?!shared$|null$|posix$|system\.h$)")
# An outside library of a link (a part of its CMake name), and the names the table's last
# column gives it: a row may link it only when its cell names them all.
OUTSIDE_NAMES = {"SDL2": ("SDL2",), "X11": ("X11",), "Cups": ("CUPS",), "PNG::": ("libpng",),
                 "PANGOCAIRO": ("cairo", "pango"), "nlohmann_json": ("nlohmann-json",)}
# The system's own libraries, by their whole link name: a row may link them when it names
# "the system".
SYSTEM_LINKS = {"Threads::Threads", "dl", "pthread", "m", "rt"}
# The system's headers that host/system.h stands for (cmake/Fence.cmake stops each by name).
SYSTEM_HEADERS = ("/dirent.h", "/fcntl.h", "/sys/stat.h", "/iconv.h", "/langinfo.h",
                  "/signal.h")
# <unistd.h> has no stub in the fence, as the C++ library includes it itself (<memory>,
# <atomic>, <thread>), and <strings.h> one that lets the C library's <string.h> through: both
# are read by nearly every object, so our own files are read for an include of them instead.
UNFENCED_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](?:[^>"]*/)?(unistd\.h|strings\.h)\s*[>"]',
                              re.M)


def read_table(doc_path):
    """{folder: {"target": name, "uses": [folders], "outside": text}} from the document."""
    rows = {}
    in_section = False
    with open(doc_path, encoding="utf-8") as doc:
        for line in doc:
            if line.startswith("## "):
                in_section = line.strip() == TABLE_HEADING
                continue
            if not in_section or not line.startswith("| `"):
                continue
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) != 4:
                raise SystemExit(f"{doc_path}: a row of the layer table needs 4 cells: {line}")
            folder = re.findall(r"`([^`]+)`", cells[0])[0].rstrip("/")
            target = re.findall(r"`([^`]+)`", cells[1])[0]
            uses = [f.rstrip("/") for f in re.findall(r"`([^`]+/|[^`]+\.h)`", cells[2])]
            rows[folder] = {"target": target, "uses": uses, "outside": cells[3]}
    if not rows:
        raise SystemExit(f"{doc_path}: no layer table under '{TABLE_HEADING}'")
    return rows


def folder_of(path, source_dir):
    """'host/sdl', 'host', 'toolkit', 'art', ... for a file of the project, else None."""
    rel = os.path.relpath(path, source_dir)
    if rel.startswith(".."):
        return None
    parts = rel.split(os.sep)
    if parts[0] == "art":
        return "art"
    if parts[0] != "src" or len(parts) < 3:
        return None
    if parts[1] == "host" and len(parts) > 3:
        return "host/" + parts[2]
    if parts[1:] == ["host", "system.h"]:
        return "host/system.h"
    return parts[1]


def source_folders(source_dir):
    src = os.path.join(source_dir, "src")
    found = []
    for name in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, name)):
            continue
        found.append(name)
        if name == "host":
            found += ["host/" + sub for sub in sorted(os.listdir(os.path.join(src, name)))
                      if os.path.isdir(os.path.join(src, name, sub))]
    return found


def is_host_library_header(path):
    p = path.replace(os.sep, "/")
    return "/SDL2/" in p or "/cups/" in p or p.endswith("/SDL.h")


def read_links(build_dir):
    links = {}
    with open(os.path.join(build_dir, "layer_links.txt"), encoding="utf-8") as f:
        for line in f:
            target, _, rest = line.partition(":")
            links[target.strip()] = rest.split()
    return links


def is_system_header(path):
    return path.replace(os.sep, "/").endswith(SYSTEM_HEADERS)


def unfenced_include(path):
    """'unistd.h' or 'strings.h' when the file includes it, else None."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            found = UNFENCED_INCLUDE.search(f.read())
    except OSError:
        return None
    return found.group(1) if found else None


def read_deps(build_dir):
    out = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True,
                         capture_output=True, text=True).stdout
    objects = {}
    current = None
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            current = line.split(":")[0]
            objects[current] = []
        elif current is not None:
            objects[current].append(line.strip())
    return objects


def check_folders(rows, source_dir):
    faults = []
    for folder in source_folders(source_dir):
        if folder not in rows:
            faults.append(f"src/{folder}/ has no row in the layer table")
    return faults


def check_links(rows, links):
    faults = []
    by_target = {row["target"]: folder for folder, row in rows.items()}
    for folder, row in rows.items():
        target = row["target"]
        if target not in links:
            if not OPTIONAL_FOLDERS.match(folder):
                faults.append(f"{target} ({folder}/) is in the table but not in the build")
            continue
        linked = {by_target[item] for item in links[target] if item in by_target}
        allowed = set(row["uses"])
        for extra in sorted(linked - allowed):
            faults.append(f"{target} links {rows[extra]['target']} ({folder} may not use {extra})")
        for missing in sorted(allowed - linked):
            faults.append(f"{target} does not link {rows[missing]['target']}, which the table "
                          f"gives {folder}")
        for item in links[target]:
            if item in by_target:
                continue
            if item in links:
                faults.append(f"{target} links {item}, a target with no row ({folder} may use "
                              f"only the targets of the folders of its row)")
                continue
            names = [n for key, found in OUTSIDE_NAMES.items() if key in item for n in found]
            if item in SYSTEM_LINKS:
                names = ["the system"]
            if not names:
                faults.append(f"{target} links {item}, which the table does not name")
            for name in names:
                if name not in row["outside"]:
                    faults.append(f"{target} links {item} ({folder} may not use {name})")
    return faults


def check_headers(rows, objects, build_dir, source_dir):
    faults = []
    checked = 0
    for deps in objects.values():
        if not deps:
            continue
        source = os.path.normpath(os.path.join(build_dir, deps[0]))
        folder = folder_of(source, source_dir)
        if folder is None or folder not in rows:
            continue
        checked += 1
        allowed = set(rows[folder]["uses"]) | {folder}
        may_use_host_libraries = "SDL2" in rows[folder]["outside"]
        may_use_system = "the system" in rows[folder]["outside"]
        included = unfenced_include(source) if not may_use_system else None
        if included:
            faults.append(f"{source}: includes {included} (the core asks src/host/system.h)")
        for dep in deps[1:]:
            header = os.path.normpath(os.path.join(build_dir, dep))
            ours = folder_of(header, source_dir) is not None
            included = unfenced_include(header) if not may_use_system and ours else None
            if included:
                faults.append(f"{header}: includes {included} (the core asks src/host/system.h)")
            if not may_use_system and not ours and is_system_header(header):
                faults.append(f"{source}: uses {header} (the core asks src/host/system.h)")
                continue
            dep_folder = folder_of(header, source_dir)
            if dep_folder is None:
                if is_host_library_header(header) and not may_use_host_libraries:
                    faults.append(f"{source}: uses {header} (SDL and CUPS are for the SDL host)")
                continue
            if dep_folder == "art" and folder == "art":
                continue
            if dep_folder not in allowed:
                faults.append(f"{source}: includes {header} ({folder} may not use {dep_folder})")
    return checked, faults


def main():
    build_dir = os.path.abspath(sys.argv[1])
    source_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                                 os.path.join(os.path.dirname(__file__), "..", ".."))
    rows = read_table(os.path.join(source_dir, "docs", "ARCHITECTURE.md"))
    faults = check_folders(rows, source_dir)
    faults += check_links(rows, read_links(build_dir))
    checked, header_faults = check_headers(rows, read_deps(build_dir), build_dir, source_dir)
    faults += header_faults
    for f in dict.fromkeys(faults):  # a header read by many objects is told once
        print(f)
    if checked < 30:
        print(f"only {checked} objects of src/ and art/ found in the build's deps: build first")
        return 1
    print(f"{len(rows)} layers, {checked} objects checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
