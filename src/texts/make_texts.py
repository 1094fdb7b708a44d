#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the program's text tables from the catalogues of src/texts/.

Each catalogue LANGUAGE.txt is UTF-8, one text a line:

    # a comment
    KEY = "text with \\n, \\" and \\\\ escaped"
        "and a line that goes on the text before"

The reference catalogue (es.txt) names the keys and their order. Every other catalogue must
have exactly its keys, the same printf conversions in the same order, the same @VERSION@ and
@VERSION_SHORT@ marks, and characters cp437 has; else this script fails and so does the build.
The keys WEB_... are the browser page's own texts: UTF-8 only (the page is no DOS screen), with
no conversion but %s and %d, and not in the program's tables.

Writes:
  text_ids.h      the keys as TextId constants, and each text's longest and shortest length
                  (cp437 bytes) over every catalogue, for the code's fixed buffers and widths;
  text_table.cpp  the chosen language's table, cp437 and UTF-8;
  pseudo_table.cpp  the same for a made-up language: every letter of every text turned
                  into x or X, lengths kept, for the test that finds a text left out;
  texts.sh        the chosen language's texts as shell variables (UTF-8), for scripts;
  pseudo_texts.sh the made-up language's, for the scripts' test of the same kind;
  texts.js        the browser page's texts (WEB_..., and the few of the program's it shows or
                  says, WEB_ALSO) as window.NOCTILA_TEXTS, UTF-8;
  pseudo_texts.js the made-up language's, for the page's test of the same kind.

With --fill TEMPLATE OUTPUT (at build time, for the page's index.html and manifest) it writes
only OUTPUT: TEMPLATE with each @KEY@ replaced by that text of the chosen language (of the
made-up one with --made-up), escaped for HTML or JSON by OUTPUT's name.
"""
import argparse
import glob
import html
import json
import os
import re
import sys

KEY_LINE = re.compile(r'^([A-Z][A-Z0-9_]*)\s*=\s*"(.*)"\s*$')
MORE_LINE = re.compile(r'^\s+"(.*)"\s*$')
CONVERSION = re.compile(r"%[-+ #0]*[0-9]*(?:\.[0-9]+)?[a-zA-Z%]")
MARK = re.compile(r"@[A-Z_]+@")
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\"}
# The browser page's own texts, and the program's texts the page also shows or says.
WEB_PREFIX = "WEB_"
WEB_ALSO = ("LANGUAGE_CODE", "LANGUAGE_VOICE", "VOICE_GREETING", "STORAGE_OVERWRITE")
WEB_CONVERSIONS = {"%s", "%d"}
TEMPLATE_MARK = re.compile(r"@([A-Z][A-Z0-9_]*)@")


def fail(message):
    sys.exit(f"make_texts: {message}")


def unescape(body, where):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in ESCAPES:
                fail(f"{where}: unknown escape in the text")
            out.append(ESCAPES[body[i + 1]])
            i += 2
            continue
        if c == '"':
            fail(f'{where}: a " inside a text must be written \\"')
        out.append(c)
        i += 1
    return "".join(out)


def read_catalogue(path):
    """The catalogue's texts by key, in the file's order."""
    texts = {}
    last = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            where = f"{path}:{number}"
            if not line.strip() or line.lstrip().startswith("#"):
                last = None
                continue
            m = KEY_LINE.match(line)
            if m:
                if m.group(1) in texts:
                    fail(f"{where}: {m.group(1)} is given twice")
                last = m.group(1)
                texts[last] = unescape(m.group(2), where)
                continue
            m = MORE_LINE.match(line)
            if m and last is not None:
                texts[last] += unescape(m.group(1), where)
                continue
            fail(f'{where}: not KEY = "text" nor a line going on with one')
    return texts


def cp437_table():
    table = {chr(b): b for b in range(128)}
    for b in range(128, 256):
        table[bytes([b]).decode("cp437")] = b
    return table


CP437 = cp437_table()


def to_cp437(text, where):
    out = bytearray()
    for ch in text:
        if ch not in CP437:
            fail(f"{where}: {ch!r} has no place in cp437, the program's character set")
        out.append(CP437[ch])
    return bytes(out)


def expand(text, marks):
    return MARK.sub(lambda m: marks.get(m.group(0), m.group(0)), text)


def check_against(reference, texts, name):
    missing = [k for k in reference if k not in texts]
    extra = [k for k in texts if k not in reference]
    if missing:
        fail(f"{name} lacks {', '.join(missing)}")
    if extra:
        fail(f"{name} has keys the reference does not: {', '.join(extra)}")
    for key, ref in reference.items():
        if CONVERSION.findall(ref) != CONVERSION.findall(texts[key]):
            fail(f"{name}: {key} must have the reference's conversions "
                 f"{CONVERSION.findall(ref)} in that order")
        if sorted(MARK.findall(ref)) != sorted(MARK.findall(texts[key])):
            fail(f"{name}: {key} must have the reference's marks {MARK.findall(ref)}")


def pseudo(text):
    """Every letter to x or X; conversions and marks kept, so lengths and formats hold."""
    keep = [(m.start(), m.end()) for m in CONVERSION.finditer(text)]
    keep += [(m.start(), m.end()) for m in MARK.finditer(text)]
    out = []
    for i, ch in enumerate(text):
        if ch.isalpha() and not any(a <= i < b for a, b in keep):
            out.append("X" if ch.isupper() else "x")
        else:
            out.append(ch)
    return "".join(out)


def c_string(data):
    out = ['"']
    for b in data:
        c = chr(b)
        if c in '"\\':
            out.append("\\" + c)
        elif 32 <= b < 127 and c != "?":
            out.append(c)
        else:
            out.append(f"\\{b:03o}")
    out.append('"')
    return "".join(out)


def write_if_changed(path, content):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == content:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(content)


def table_source(keys, texts, marks, name, source):
    lines = [f"// Made by src/texts/make_texts.py from {source}: edit that file, not this one.",
             '#include "texts/texts.h"', "",
             f"// The texts of {name}, by TextId: cp437, as the program shows and says them.",
             "extern const char* const TEXT_TABLE[TEXT_COUNT] = {"]
    for key in keys:
        lines.append(f"    {c_string(to_cp437(expand(texts[key], marks), key))},")
    lines += ["};", "", "// The same in UTF-8, for the programs and tools that write UTF-8.",
              "extern const char* const TEXT_TABLE_UTF8[TEXT_COUNT] = {"]
    for key in keys:
        lines.append(f"    {c_string(expand(texts[key], marks).encode('utf-8'))},")
    lines.append("};")
    return "\n".join(lines) + "\n"


def shell_source(keys, texts, marks, language):
    shell = ["# Made by src/texts/make_texts.py: the texts as shell variables (UTF-8).",
             f"NOCTILA_LANGUAGE='{language}'"]
    for k in keys:
        value = expand(texts[k], marks).replace("'", "'\\''")
        shell.append(f"NOCTILA_TEXT_{k}='{value}'")
    return "\n".join(shell) + "\n"


def web_texts(texts, marks):
    """The page's texts by key: its own, then the program's it shows or says."""
    keys = [k for k in texts if k.startswith(WEB_PREFIX)] + list(WEB_ALSO)
    return {k: expand(texts[k], marks) for k in keys}


def script_source(texts, marks, name):
    body = json.dumps(web_texts(texts, marks), ensure_ascii=False, indent=0)
    return (f"// Made by src/texts/make_texts.py: the browser page's texts in {name}.\n"
            f"window.NOCTILA_TEXTS = Object.freeze({body});\n")


def fill(template, output, texts, marks):
    """TEMPLATE with each @KEY@ a text of the page, escaped for OUTPUT's kind of file."""
    if output.endswith(".html"):
        escape = html.escape
    elif output.endswith((".json", ".webmanifest")):
        escape = lambda t: json.dumps(t, ensure_ascii=False)[1:-1]
    else:
        fail(f"{output}: no way to write a text into it (an .html or a JSON file)")
    page = web_texts(texts, marks)
    with open(template, encoding="utf-8") as f:
        source = f.read()
    unknown = sorted({m for m in TEMPLATE_MARK.findall(source) if m not in page})
    if unknown:
        fail(f"{template}: no page text {', '.join(unknown)} (the page's are WEB_... and "
             f"{', '.join(WEB_ALSO)})")
    write_if_changed(output, TEMPLATE_MARK.sub(lambda m: escape(page[m.group(1)]), source))


def check_web_texts(reference):
    for key in reference:
        if key.startswith(WEB_PREFIX):
            other = set(CONVERSION.findall(reference[key])) - WEB_CONVERSIONS
            if other:
                fail(f"{key}: the page fills only %s and %d, not {', '.join(sorted(other))}")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--folder", required=True, help="src/texts/")
    p.add_argument("--reference", default="es")
    p.add_argument("--language", required=True)
    p.add_argument("--version", required=True)
    p.add_argument("--version-short", required=True)
    p.add_argument("--out", help="the folder generated/ (the tables, texts.sh, texts.js)")
    p.add_argument("--fill", nargs=2, action="append", metavar=("TEMPLATE", "OUTPUT"),
                   help="write OUTPUT from TEMPLATE with the page's texts, and nothing else")
    p.add_argument("--made-up", action="store_true", help="--fill with the made-up language")
    a = p.parse_args()
    if not a.out and not a.fill:
        p.error("give --out, --fill or both")

    marks = {"@VERSION@": a.version, "@VERSION_SHORT@": a.version_short}
    ref_path = os.path.join(a.folder, a.reference + ".txt")
    reference = read_catalogue(ref_path)
    catalogues = {}
    for path in sorted(glob.glob(os.path.join(a.folder, "*.txt"))):
        name = os.path.splitext(os.path.basename(path))[0]
        catalogues[name] = read_catalogue(path)
        check_against(reference, catalogues[name], path)
    if a.language not in catalogues:
        fail(f"no catalogue {a.language}.txt in {a.folder} (NOCTILA_LANGUAGE)")
    check_web_texts(reference)
    made_up = {k: pseudo(reference[k]) for k in reference}
    for template, output in a.fill or []:
        fill(template, output, made_up if a.made_up else catalogues[a.language], marks)
    if not a.out:
        return
    # The program's tables: every text but the page's own.
    keys = [k for k in reference if not k.startswith(WEB_PREFIX)]
    every = list(catalogues.values()) + [made_up]

    lengths = {k: [len(to_cp437(expand(c[k], marks), k)) for c in every] for k in keys}
    ids = ["// Made by src/texts/make_texts.py from src/texts/*.txt: edit those, not this.",
           "#pragma once", "",
           "// One constant a text, named after its key in the catalogues.",
           "enum TextId : int {"]
    ids += [f"    TEXT_{k}," for k in keys]
    ids += ["    TEXT_COUNT", "};", "",
            "// Each text's longest and shortest length in cp437 bytes over every catalogue:",
            "// what a fixed buffer or a fixed width holds the texts to, at compile time.",
            "inline constexpr int TEXT_LONGEST[TEXT_COUNT] = {"]
    ids += [f"    {max(lengths[k])},  // {k}" for k in keys]
    ids += ["};", "inline constexpr int TEXT_SHORTEST[TEXT_COUNT] = {"]
    ids += [f"    {min(lengths[k])},  // {k}" for k in keys]
    ids += ["};", f'inline constexpr const char NOCTILA_LANGUAGE[] = "{a.language}";', ""]

    os.makedirs(os.path.join(a.out, "texts"), exist_ok=True)
    write_if_changed(os.path.join(a.out, "texts", "text_ids.h"), "\n".join(ids))
    write_if_changed(os.path.join(a.out, "texts", "text_table.cpp"),
                     table_source(keys, catalogues[a.language], marks, a.language,
                                  f"src/texts/{a.language}.txt"))
    write_if_changed(os.path.join(a.out, "texts", "pseudo_table.cpp"),
                     table_source(keys, made_up, marks, "the made-up language",
                                  f"src/texts/{a.reference}.txt"))
    write_if_changed(os.path.join(a.out, "texts", "texts.sh"),
                     shell_source(keys, catalogues[a.language], marks, a.language))
    write_if_changed(os.path.join(a.out, "texts", "pseudo_texts.sh"),
                     shell_source(keys, made_up, marks, "xx"))
    write_if_changed(os.path.join(a.out, "texts", "texts.js"),
                     script_source(catalogues[a.language], marks, a.language))
    write_if_changed(os.path.join(a.out, "texts", "pseudo_texts.js"),
                     script_source(made_up, marks, "the made-up language"))


if __name__ == "__main__":
    main()
