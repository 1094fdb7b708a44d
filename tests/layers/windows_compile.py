#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compiles every file of the core with the Windows cross-compiler.

windows_compile.py BUILD_DIR SOURCE_DIR

Takes each core file's include paths and definitions (the fence's folders among them) from
the build's compile_commands.json and checks the file with x86_64-w64-mingw32-g++-posix
-fsyntax-only and the build's own warnings as errors. A core file that needs anything of
the system beyond the C and C++ standard libraries fails here: only a new implementation of
host/system.h and a host stand between the core and a Windows build. Exits 77 (skipped)
when the cross-compiler is not installed.
"""
import json
import os
import shlex
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

COMPILER = "x86_64-w64-mingw32-g++-posix"
CORE = ["common", "graphics", "model", "formats", "toolkit", "forms", "creation", "sheet",
        "storage", "shell", "main", "host/shared", "host/null"]
# Flags kept from the native command: where headers are, what is defined, the warnings.
KEPT_PREFIXES = ("-I", "-D", "-W", "-std=")


def core_commands(build_dir, source_dir):
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    src = os.path.join(source_dir, "src")
    commands = {}
    for e in entries:
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        rel = os.path.relpath(path, src).split(os.sep)
        folder = "/".join(rel[:2]) if rel[0] == "host" else rel[0]
        if folder not in CORE or not path.endswith(".cpp"):
            continue
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        kept = []
        i = 1
        while i < len(args):
            a = args[i]
            if a in ("-I", "-isystem", "-D") and i + 1 < len(args):
                kept += [a, args[i + 1]]
                i += 2
                continue
            if a.startswith(KEPT_PREFIXES):
                kept.append(a)
            i += 1
        commands[path] = kept
    return commands


def check(path, flags):
    run = subprocess.run([COMPILER, "-fsyntax-only", *flags, path], capture_output=True,
                         text=True)
    return path, run.returncode, run.stderr


def main():
    build_dir = os.path.abspath(sys.argv[1])
    source_dir = os.path.abspath(sys.argv[2])
    if shutil.which(COMPILER) is None:
        print(f"{COMPILER} is not installed (scripts/install-deps --tests): skipped")
        return 77
    commands = core_commands(build_dir, source_dir)
    if len(commands) < 30:
        print(f"only {len(commands)} core files in compile_commands.json: configure first")
        return 1
    with ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(lambda item: check(*item), sorted(commands.items())))
    failed = [r for r in results if r[1] != 0]
    for path, _, errors in failed:
        print(f"{path}: does not compile for Windows\n{errors}")
    print(f"{len(results)} core files compiled for Windows, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
