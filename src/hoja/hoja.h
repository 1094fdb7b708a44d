// SPDX-License-Identifier: GPL-3.0-or-later
// noctila-hoja: the character sheets of save files as text, the DOS bytes, PDF or JSON,
// without a display. It reads the files with the program's own loader and formats the page
// with the program's own formatter; this is only what lies around them.
#pragma once

#include <string>
#include <vector>

#include "formats/save_file.h"
#include "model/character.h"

enum HojaFormat { FORMAT_TEXT, FORMAT_DOS, FORMAT_PDF, FORMAT_JSON };
enum HojaPaper { PAPER_A4, PAPER_LETTER };
// The PDF's page: the designed sheet, or the text page in a monospaced font.
enum HojaStyle { STYLE_SHEET, STYLE_TEXT };

// One character to export: the file it came from, as it is named on disk, its slot label
// and the record.
struct HojaEntry {
    std::string file;
    std::string label;  // UTF-8
    Character record;
};

// A file's name, the system's bytes, as UTF-8 text: its characters where its bytes are UTF-8,
// U+FFFD for each byte that is not (a name from a Latin-1 or DOS disk) and a control as the
// screen's picture of it, so what cannot be read shows and the PDF and JSON always take it.
std::string file_name_utf8(const std::string& name);

// Why a save file was not exported, in Spanish; nullptr for SAVE_FILE_OK.
const char* save_file_problem(SaveFileStatus status);

// Reads `file_name` (its last part in any letter case, in the folder the rest names or in
// the current one; "-" standard input) into `entry`: SAVE_FILE_OK, or the first problem found. Only
// a complete file of the program's own makes an entry.
SaveFileStatus read_entry(const char* file_name, HojaEntry* entry);

// The slot files of the current folder in slot order, as they are named on disk.
std::vector<std::string> slot_files_here();

// The page exactly as the program writes it to a file: cp437, a lone CR, then CR LF lines.
std::string page_dos(const Character& record);
// The same 57 lines in UTF-8, each ending in LF; the texts' control bytes as the pictures
// the screen shows for them, so only the line ends are controls.
std::string page_text(const Character& record);

// The formats for a list of entries. Text pages follow one another with a form feed between
// them; JSON is one object, or an array when `as_array`.
std::string export_dos(const std::vector<HojaEntry>& entries);
std::string export_text(const std::vector<HojaEntry>& entries);
std::string export_json(const std::vector<HojaEntry>& entries, bool as_array);

// One PDF page per entry, each with a bookmark: the designed sheet, or the page's 57 lines
// in a monospaced font; all text selectable. 0, or -1 (the message in `*error`).
int export_pdf(const std::vector<HojaEntry>& entries, HojaPaper paper, HojaStyle style,
               std::string* out, std::string* error);

// "1.0": the version of the build, given by CMake.
const char* hoja_version();

// The command: arguments as main gets them; the exit status (0 all went well, 1 a file
// failed, 2 a wrong option).
int hoja_main(int argc, char** argv);
