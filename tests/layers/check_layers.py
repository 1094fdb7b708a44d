#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the layers against what the compiler really read.

check_layers.py BUILD_DIR [SOURCE_DIR]

Reads `ninja -t deps` (every header each object was compiled from, as the compiler
reported it) and fails when a file of one folder of src/ or art/ used a header of a folder
it may not depend on, or when anything but the SDL host used an SDL or CUPS header.
The same table is drawn in docs/ARCHITECTURE.md.
"""
import os
import subprocess
import sys

# Which folders of src/ each folder may include (its own always).
CORE = ["common", "host", "graphics", "model", "toolkit", "forms", "creation", "sheet",
        "storage", "shell"]
ALLOWED = {
    "common": [],
    "host": ["common"],
    "graphics": ["common", "host"],
    "model": ["common"],
    "toolkit": ["common", "host", "graphics"],
    "forms": ["common", "host", "graphics", "model", "toolkit"],
    "creation": ["common", "host", "graphics", "model", "toolkit", "forms"],
    "sheet": ["common", "host", "graphics", "model", "toolkit", "forms"],
    "storage": ["common", "host", "graphics", "model", "toolkit"],
    "shell": ["common", "host", "graphics", "model", "toolkit", "forms", "creation", "sheet",
              "storage"],
    "host/sdl": ["common", "host", "graphics"],
    "hoja": ["common", "model", "sheet", "storage", "hershey"],
    "png": [],
    "hershey": [],
    "art": ["common", "graphics", "png", "hershey"],
}
# Folders whose objects may read SDL or CUPS headers.
MAY_USE_HOST_LIBRARIES = {"host/sdl"}


def folder_of(path, source_dir):
    """'host/sdl', 'toolkit', 'art', ... for a file of the project, else None."""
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
    return parts[1]


def is_host_library_header(path):
    p = path.replace(os.sep, "/")
    return "/SDL2/" in p or "/cups/" in p or p.endswith("/SDL.h")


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


def check(objects, build_dir, source_dir):
    faults = []
    checked = 0
    for obj, deps in objects.items():
        if not deps:
            continue
        source = os.path.normpath(os.path.join(build_dir, deps[0]))
        folder = folder_of(source, source_dir)
        if folder is None or folder not in ALLOWED:
            continue
        checked += 1
        allowed = set(ALLOWED[folder]) | {folder}
        for dep in deps[1:]:
            header = os.path.normpath(os.path.join(build_dir, dep))
            ours = folder_of(header, source_dir) is not None
            if not ours and is_host_library_header(header) and folder not in MAY_USE_HOST_LIBRARIES:
                faults.append(f"{source}: uses {header} (SDL and CUPS are for src/host/sdl/)")
                continue
            dep_folder = folder_of(header, source_dir)
            if dep_folder is None or dep_folder == "art" and folder == "art":
                continue
            if dep_folder not in allowed:
                faults.append(f"{source}: includes {header} ({folder} may not use {dep_folder})")
    return checked, faults


def main():
    build_dir = os.path.abspath(sys.argv[1])
    source_dir = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                                 os.path.join(os.path.dirname(__file__), "..", ".."))
    checked, faults = check(read_deps(build_dir), build_dir, source_dir)
    for f in faults:
        print(f)
    if checked < 30:
        print(f"only {checked} objects of src/ and art/ found in the build's deps: build first")
        return 1
    print(f"{checked} objects checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
