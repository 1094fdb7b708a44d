#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Holds the build to the layer table of docs/ARCHITECTURE.md.

check_layers.py [--browser | --windows] BUILD_DIR [SOURCE_DIR]

The two tables are the one source: "Who may use whom", whose rows name a folder, its CMake
target, the folders it may use and the outside libraries it may use, and "The outside
libraries", which says what each library links as and which headers are its. Any build is
checked, the native one or the browser's (--browser: a build of some rows only, whose C++
library reads the system's headers itself, so only our own includes of them count). Fails
when
- a folder of src/ has no row, or a row's target is not in the build;
- a target links other targets of the project than its row allows (a target without a row,
  as noctila_core, is never allowed), or fewer, or an outside library its row does not name
  (BUILD_DIR's layer_links.txt, written by cmake/LayerLinks.cmake, says what each target
  links);
- an object was compiled from a header of a folder its row does not allow, or from a
  library's header where its row does not name the library (`ninja -t deps`: every header
  the compiler really read, however it was included; an object whose files changed since it
  was built is read again as the files are now, by the compiler's -M, so the check holds the
  tree as it is, not the last build);
- an object of a row that does not name "the system" among its outside libraries read one
  of the system's headers that host/system.h stands for (cmake/Fence.cmake stops them by
  name; this finds them however they were reached), or a file of ours there includes
  unistd.h or strings.h, which the C and C++ libraries themselves include and so the fence
  cannot stop everywhere.
"""
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

TABLE_HEADING = "## Who may use whom"
LIBRARIES_HEADING = "## The outside libraries"
SYSTEM = "the system"
# The hosts and services other than the null host are built only where their system has
# them (NOCTILA_SDL_HOST, a library found, another platform's build).
OPTIONAL_FOLDERS = re.compile(r"^(host/(?!shared$|null$|posix$|system\.h$)|main/web$)")


def include_of(headers):
    """A pattern for a line of ours that includes one of `headers`, in any spelling."""
    names = "|".join(re.escape(h) for h in headers) or "$^"
    return re.compile(r'^\s*#\s*include\s*[<"](?:[^>"]*/)?(' + names + r')\s*[>"]', re.M)


class Libraries:
    """The table "The outside libraries": what each links as and the headers that are its."""

    def __init__(self, rows):
        self.rows = rows
        # A link's whole name: the libraries that name it (PANGOCAIRO is cairo's and pango's).
        self.names_of_link = {}
        for name, row in rows.items():
            for link in row["links"]:
                self.names_of_link.setdefault(link, []).append(name)
        system = rows.get(SYSTEM, {"headers": [], "unfenced": []})
        # The system's headers that host/system.h stands for, as path endings; those the C
        # and C++ libraries read themselves are looked for in our own includes instead.
        self.system_headers = tuple("/" + h for h in system["headers"]
                                    if h not in system["unfenced"])
        self.unfenced_include = include_of(system["unfenced"])

    def read_by_the_libraries(self):
        """For a build whose C++ library itself reads every header of the system's (the
        browser's): each is then looked for in our own includes, not in what was read."""
        system = self.rows[SYSTEM]
        self.unfenced_include = include_of(system["headers"] + system["unfenced"])
        self.system_headers = ()

    def library_of_header(self, path):
        """The library (not the system) a header outside the project belongs to, or None."""
        p = path.replace(os.sep, "/")
        for name, row in self.rows.items():
            if name == SYSTEM:
                continue
            for header in row["headers"]:
                if header.endswith("/*.h"):
                    if p.rsplit("/", 1)[0].endswith("/" + header[:-len("/*.h")]):
                        return name
                elif p.endswith("/" + header):
                    return name
        return None


def table_cells(doc_path, heading):
    """The cells of each row of the tables under `heading`, header rows and rules aside."""
    in_section = False
    with open(doc_path, encoding="utf-8") as doc:
        for line in doc:
            if line.startswith("## "):
                in_section = line.strip() == heading
            elif in_section and line.startswith("|") and not line.startswith("|---"):
                yield line, [c.strip() for c in line.strip().strip("|").split("|")]


def read_libraries(doc_path):
    rows = {}
    for _, cells in table_cells(doc_path, LIBRARIES_HEADING):
        if len(cells) != 3 or cells[0] == "library":
            continue
        fenced, _, unfenced = cells[2].partition(";")
        rows[cells[0]] = {"links": re.findall(r"`([^`]+)`", cells[1]),
                          "headers": re.findall(r"`([^`]+)`", fenced),
                          "unfenced": re.findall(r"`([^`]+)`", unfenced)}
    if SYSTEM not in rows:
        raise SystemExit(f"{doc_path}: no row for {SYSTEM} under '{LIBRARIES_HEADING}'")
    return Libraries(rows)


def read_table(doc_path):
    """{folder: {"target": name, "uses": [folders], "outside": text}} from the document."""
    rows = {}
    for line, cells in table_cells(doc_path, TABLE_HEADING):
        if not line.startswith("| `"):
            continue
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
    if parts[1] in ("host", "main") and len(parts) > 3:
        return parts[1] + "/" + parts[2]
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
        if name in ("host", "main"):
            found += [name + "/" + sub for sub in sorted(os.listdir(os.path.join(src, name)))
                      if os.path.isdir(os.path.join(src, name, sub))]
    return found


def read_links(build_dir):
    links = {}
    with open(os.path.join(build_dir, "layer_links.txt"), encoding="utf-8") as f:
        for line in f:
            target, _, rest = line.partition(":")
            links[target.strip()] = rest.split()
    return links


def read_deps(build_dir):
    """{object: [source, headers...]} as Ninja last recorded them."""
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


def out_of_date(build_dir, obj, deps):
    """Whether a file the object was compiled from changed since (or went)."""
    try:
        built = os.stat(os.path.join(build_dir, obj)).st_mtime
    except OSError:
        return True
    for dep in deps:
        try:
            if os.stat(os.path.join(build_dir, dep)).st_mtime > built:
                return True
        except OSError:
            return True
    return False


def compile_commands(build_dir):
    """{object as Ninja names it: (folder, arguments)} from compile_commands.json."""
    try:
        with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
            entries = json.load(f)
    except OSError:
        return {}
    found = {}
    for e in entries:
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        if "-o" in args:
            obj = args[args.index("-o") + 1]
            found[os.path.relpath(os.path.join(e["directory"], obj), build_dir)] = (
                e["directory"], args)
    return found


def rescan(folder, args, scratch):
    """The headers the compiler reads for the object now, without building it: (deps, error)."""
    kept = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD"):
            continue
        kept.append(arg)
    deps_file = os.path.join(scratch, "deps.d")
    run = subprocess.run(kept + ["-M", "-MF", deps_file], cwd=folder, capture_output=True,
                         text=True)
    if run.returncode != 0:
        lines = [l for l in run.stderr.splitlines() if "error" in l] or [run.stderr.strip()]
        return None, lines[0]
    with open(deps_file, encoding="utf-8") as f:
        text = f.read().replace("\\\n", " ")
    paths = text.partition(":")[2].split()
    return [os.path.normpath(os.path.join(folder, p)) for p in paths], None


def read_current_deps(build_dir):
    """read_deps, with each object whose files changed since it was built read again from the
    files as they are now: the check holds the tree, not the last build. Also the faults of
    objects that no longer compile (the fence stopped them)."""
    objects = read_deps(build_dir)
    commands = None
    faults = []
    with tempfile.TemporaryDirectory() as scratch:
        for obj, deps in objects.items():
            if not deps or not out_of_date(build_dir, obj, deps):
                continue
            if commands is None:
                commands = compile_commands(build_dir)
            if obj not in commands:
                continue
            now, error = rescan(*commands[obj], scratch)
            if error:
                faults.append(f"{obj}: does not compile now: {error}")
                objects[obj] = []
            else:
                objects[obj] = now
    return objects, faults


def check_folders(rows, source_dir):
    faults = []
    for folder in source_folders(source_dir):
        if folder not in rows:
            faults.append(f"src/{folder}/ has no row in the layer table")
    return faults


def check_links(rows, links, libraries, partial=False):
    faults = []
    by_target = {row["target"]: folder for folder, row in rows.items()}
    for folder, row in rows.items():
        target = row["target"]
        if target not in links:
            if not partial and not OPTIONAL_FOLDERS.match(folder):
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
            names = libraries.names_of_link.get(item, [])
            if not names:
                faults.append(f"{target} links {item}, which the table does not name")
            for name in names:
                if name not in row["outside"]:
                    faults.append(f"{target} links {item} ({folder} may not use {name})")
    return faults


def check_headers(rows, objects, build_dir, source_dir, libraries):
    faults = []
    checked = 0

    def unfenced(path):
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                found = libraries.unfenced_include.search(f.read())
        except OSError:
            return None
        return found.group(1) if found else None

    for deps in objects.values():
        if not deps:
            continue
        source = os.path.normpath(os.path.join(build_dir, deps[0]))
        folder = folder_of(source, source_dir)
        if folder is None or folder not in rows:
            continue
        checked += 1
        allowed = set(rows[folder]["uses"]) | {folder}
        outside = rows[folder]["outside"]
        may_use_system = SYSTEM in outside
        included = unfenced(source) if not may_use_system else None
        if included:
            faults.append(f"{source}: includes {included} (the core asks src/host/system.h)")
        for dep in deps[1:]:
            header = os.path.normpath(os.path.join(build_dir, dep))
            dep_folder = folder_of(header, source_dir)
            ours = dep_folder is not None
            included = unfenced(header) if not may_use_system and ours else None
            if included:
                faults.append(f"{header}: includes {included} (the core asks src/host/system.h)")
            if not may_use_system and not ours and header.endswith(libraries.system_headers):
                faults.append(f"{source}: uses {header} (the core asks src/host/system.h)")
                continue
            if dep_folder is None:
                library = libraries.library_of_header(header)
                if library is not None and library not in outside:
                    faults.append(f"{source}: uses {header} ({folder} may not use {library})")
                continue
            if dep_folder == "art" and folder == "art":
                continue
            if dep_folder not in allowed:
                faults.append(f"{source}: includes {header} ({folder} may not use {dep_folder})")
    return checked, faults


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    # --browser, --windows: the browser's or the Windows build, of some rows only (a row not
    # built is no fault), whose C++ library reads the system's headers itself (<string>
    # reads <fcntl.h>).
    partial = "--browser" in sys.argv[1:] or "--windows" in sys.argv[1:]
    build_dir = os.path.abspath(args[0])
    source_dir = os.path.abspath(args[1] if len(args) > 1 else
                                 os.path.join(os.path.dirname(__file__), "..", ".."))
    doc = os.path.join(source_dir, "docs", "ARCHITECTURE.md")
    rows = read_table(doc)
    libraries = read_libraries(doc)
    if partial:
        libraries.read_by_the_libraries()
    faults = check_folders(rows, source_dir)
    faults += check_links(rows, read_links(build_dir), libraries, partial)
    objects, compile_faults = read_current_deps(build_dir)
    faults += compile_faults
    checked, header_faults = check_headers(rows, objects, build_dir, source_dir, libraries)
    faults += header_faults
    for f in dict.fromkeys(faults):  # a header read by many objects is told once
        print(f)
    least = 10 if partial else 30
    if checked < least:
        print(f"only {checked} objects of src/ and art/ found in the build's deps: build first")
        return 1
    print(f"{len(rows)} layers, {checked} objects checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
