#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compiles every file of the core with the Windows cross-compiler.

windows_compile.py BUILD_DIR CORE_SOURCE...

The core's files are given by the build (tests/CMakeLists.txt: the layers' sources, main()'s,
the shared host folder's and the null host's). Takes each one's include paths and
definitions (the fence's folders among them) from the build's compile_commands.json and checks the file with x86_64-w64-mingw32-g++-posix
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
# Flags kept from the native command: where headers are, what is defined, the warnings.
KEPT_PREFIXES = ("-I", "-D", "-W", "-std=")


def core_commands(build_dir, sources):
    """{file: flags} for each of `sources`, and the sources the build has no command for."""
    with open(os.path.join(build_dir, "compile_commands.json")) as f:
        entries = json.load(f)
    wanted = {os.path.normpath(s) for s in sources}
    commands = {}
    for e in entries:
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if path not in wanted or path in commands:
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
    return commands, sorted(wanted - commands.keys())


def check(path, flags):
    run = subprocess.run([COMPILER, "-fsyntax-only", *flags, path], capture_output=True,
                         text=True)
    return path, run.returncode, run.stderr


def main():
    build_dir = os.path.abspath(sys.argv[1])
    sources = [os.path.abspath(s) for s in sys.argv[2:]]
    if shutil.which(COMPILER) is None:
        print(f"{COMPILER} is not installed (scripts/install-deps --tests): skipped")
        return 77
    commands, unknown = core_commands(build_dir, sources)
    for path in unknown:
        print(f"{path}: not in compile_commands.json (configure first)")
    if unknown or len(commands) < 30:
        print(f"{len(commands)} core files found of {len(sources)} given")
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
