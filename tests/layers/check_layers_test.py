#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The rules of check_layers.py on small made-up trees: what a core file may read of the
system, and what noctila-hoja may read of the host folder."""
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

SYSTEM = "/usr/include"

# A small table of the document's shape: rows that name "the system" may read its headers.
ROWS = {
    "common": {"target": "c", "uses": [], "outside": ""},
    "host": {"target": "h", "uses": ["common"], "outside": ""},
    "host/system.h": {"target": "s", "uses": [], "outside": ""},
    "model": {"target": "m", "uses": ["common"], "outside": ""},
    "host/posix": {"target": "p", "uses": ["common", "host/system.h"], "outside": "the system"},
    "hoja": {"target": "j", "uses": ["common", "host/system.h", "model"],
             "outside": "cairo, the system"},
}

# The libraries' table, of the document's shape.
LIBRARIES = check_layers.Libraries({
    "SDL2": {"links": ["PkgConfig::SDL2"], "headers": ["SDL2/*.h", "SDL.h"], "unfenced": []},
    "CUPS": {"links": ["Cups::Cups"], "headers": ["cups/*.h"], "unfenced": []},
    "libpng": {"links": ["PNG::PNG"], "headers": [], "unfenced": []},
    "cairo": {"links": ["PkgConfig::PANGOCAIRO"], "headers": [], "unfenced": []},
    "pango": {"links": ["PkgConfig::PANGOCAIRO"], "headers": [], "unfenced": []},
    "the system": {"links": ["Threads::Threads", "dl"],
                   "headers": ["dirent.h", "fcntl.h", "sys/stat.h", "strings.h"],
                   "unfenced": ["strings.h", "unistd.h"]},
})

# source file, its text, the headers the compiler read (ours relative to the tree), faults
CASES = [
    ("src/model/a.cpp", "#include <unistd.h>\n", [SYSTEM + "/unistd.h"], 1),
    ("src/model/a.cpp", "#  include \"sys/unistd.h\"\n", [SYSTEM + "/sys/unistd.h"], 1),
    # The C++ library reads unistd.h itself (<memory>): no include of ours, no fault.
    ("src/model/a.cpp", "#include <memory>\n", [SYSTEM + "/unistd.h"], 0),
    # <strings.h> likewise: named by a core file it is a fault, read through <cstring> none.
    ("src/model/a.cpp", "#include <strings.h>\n", [SYSTEM + "/strings.h"], 1),
    ("src/model/a.cpp", "#include <cstring>\n", [SYSTEM + "/string.h", SYSTEM + "/strings.h"], 0),
    ("src/model/a.cpp", "#include \"/usr/include/dirent.h\"\n", [SYSTEM + "/dirent.h"], 1),
    ("src/model/a.cpp", "", [SYSTEM + "/x86_64-linux-gnu/sys/stat.h"], 1),
    # A header of ours that includes it is told, whoever includes the header.
    ("src/model/a.cpp", "#include \"common/b.h\"\n", ["src/common/b.h"], 1),
    ("src/host/posix/a.cpp", "#include <unistd.h>\n#include <dirent.h>\n",
     [SYSTEM + "/unistd.h", SYSTEM + "/dirent.h"], 0),
    ("src/hoja/a.cpp", "#include \"host/system.h\"\n", ["src/host/system.h"], 0),
    ("src/hoja/a.cpp", "#include \"host/host.h\"\n", ["src/host/host.h"], 1),
    ("src/common/a.cpp", "#include \"host/system.h\"\n", ["src/host/system.h"], 1),
    # A library's header, by its folder or bare, where the row does not name the library.
    ("src/model/a.cpp", "", ["/usr/include/SDL2/SDL_video.h"], 1),
    ("src/model/a.cpp", "", ["/opt/sdl/SDL.h"], 1),
    ("src/hoja/a.cpp", "", ["/usr/include/cups/ipp.h"], 1),
    ("src/host/posix/a.cpp", "", ["/usr/include/cups/ipp.h"], 1),
]


class Rules(unittest.TestCase):
    def test_cases(self):
        for source, text, deps, faults in CASES:
            with self.subTest(source=source, text=text), tempfile.TemporaryDirectory() as tree:
                files = {source: text, "src/common/b.h": "#include <unistd.h>\n",
                         "src/host/system.h": "", "src/host/host.h": ""}
                for rel, body in files.items():
                    os.makedirs(os.path.dirname(os.path.join(tree, rel)), exist_ok=True)
                    with open(os.path.join(tree, rel), "w") as f:
                        f.write(body)
                read = [os.path.join(tree, d) if not d.startswith("/") else d for d in deps]
                objects = {"a.o": [os.path.join(tree, source)] + read}
                checked, found = check_layers.check_headers(ROWS, objects, tree, tree, LIBRARIES)
                self.assertEqual(checked, 1)
                self.assertEqual(len(found), faults, found)


# What each target links, in layer_links.txt's shape; the table's rows above. Each case
# changes one target's links and gives what each fault found must say.
LINKS = {"c": [], "h": ["c"], "s": [], "m": ["c"], "p": ["c", "s"], "j": ["c", "s", "m"],
         "core": ["m"]}
LINK_CASES = [
    ("m", ["c"], []),
    ("m", [], ["does not link c"]),
    ("m", ["c", "h"], ["may not use host"]),
    # a project target with no row reaches what the row does not allow
    ("m", ["c", "core"], ["core, a target with no row"]),
    ("m", ["c", "GTest::gtest"], ["the table does not name"]),
    ("m", ["c", "PkgConfig::SDL2"], ["may not use SDL2"]),
    ("p", ["c", "s", "Cups::Cups"], ["may not use CUPS"]),
    ("p", ["c", "s", "dl", "Threads::Threads"], []),  # the system's own, which its row names
    ("m", ["c", "dl"], ["may not use the system"]),
    ("j", ["c", "s", "m", "PNG::PNG"], ["may not use libpng"]),
    # "cairo" is in hoja's cell, "pango" not
    ("j", ["c", "s", "m", "PkgConfig::PANGOCAIRO"], ["may not use pango"]),
]


class Links(unittest.TestCase):
    def test_cases(self):
        for target, linked, says in LINK_CASES:
            with self.subTest(target=target, linked=linked):
                links = dict(LINKS, **{target: linked})
                found = check_layers.check_links(ROWS, links, LIBRARIES)
                self.assertEqual(len(found), len(says), found)
                for fault, text in zip(found, says):
                    self.assertIn(text, fault)

class Rescan(unittest.TestCase):
    """An object whose files changed since it was built is read as the files are now."""

    def test_a_changed_file_is_read_again(self):
        with tempfile.TemporaryDirectory() as tree:
            for name, text in {"a.cpp": '#include "b.h"\n', "b.h": "", "c.h": ""}.items():
                with open(os.path.join(tree, name), "w") as f:
                    f.write(text)
            with open(os.path.join(tree, "a.o"), "w") as f:
                f.write("")
            os.utime(os.path.join(tree, "a.o"), (1, 1))  # built long before its files
            self.assertTrue(check_layers.out_of_date(tree, "a.o", ["a.cpp", "b.h"]))
            args = ["c++", "-MD", "-MT", "a.o", "-MF", "a.o.d", "-o", "a.o", "-c", "a.cpp"]
            with open(os.path.join(tree, "a.cpp"), "w") as f:
                f.write('#include "c.h"\n')
            deps, error = check_layers.rescan(tree, args, tree)
            self.assertIsNone(error)
            self.assertIn(os.path.join(tree, "c.h"), deps)
            self.assertNotIn(os.path.join(tree, "b.h"), deps)
            with open(os.path.join(tree, "a.cpp"), "w") as f:
                f.write('#error "stopped"\n')
            deps, error = check_layers.rescan(tree, args, tree)
            self.assertIsNone(deps)
            self.assertIn("stopped", error)


class Tables(unittest.TestCase):
    def test_the_document_gives_every_library_its_row(self):
        doc = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs",
                           "ARCHITECTURE.md")
        rows = check_layers.read_table(doc)
        libraries = check_layers.read_libraries(doc)
        for folder, row in rows.items():
            for cell in re.split(r",|;", re.sub(r"\([^)]*\)", "", row["outside"])):
                name = cell.strip()
                if name:
                    self.assertIn(name, libraries.rows, f"{folder}'s {name}")
        self.assertEqual(libraries.library_of_header("/usr/include/SDL2/SDL.h"), "SDL2")
        self.assertEqual(libraries.library_of_header("/usr/include/cups/cups.h"), "CUPS")
        self.assertIn("/dirent.h", libraries.system_headers)
        self.assertNotIn("/strings.h", libraries.system_headers)


if __name__ == "__main__":
    unittest.main()
