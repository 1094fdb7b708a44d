// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the command: its options, the folder it reads, and where its output may go.
#pragma once

#include <string>
#include <vector>

#include "hoja/hoja.h"

struct HojaOptions {
    HojaFormat format = FORMAT_TEXT;
    bool format_given = false;
    HojaPaper paper = PAPER_A4;
    HojaStyle style = STYLE_SHEET;
    std::string output;  // "" or "-": standard output
    std::string folder;
    std::vector<std::string> files;  // "-": standard input
};

// Reads the arguments into `o`: -1 to go on, else the exit status (the help, the version or
// a wrong option, said).
int parse_options(int argc, char** argv, HojaOptions* o);

// Whether the output is standard output.
bool output_is_stdout(const HojaOptions& o);

// Goes into --carpeta, with a relative -o still naming a file of the folder the command was
// started in. 0, or -1 (said).
int enter_folder(HojaOptions* o);

// Why the output must not be written, said ("es uno de los ficheros que se leen" ...): -1,
// or 0 when it may be.
int check_output(const HojaOptions& o, const std::vector<std::string>& inputs);

// Writes everything to the output: standard output, or the file, pipe, terminal or device
// -o names, a regular file replaced only by a complete one. 0, or -1 (said).
int write_output(const HojaOptions& o, const std::string& bytes);
