// SPDX-License-Identifier: GPL-3.0-or-later
// Every text noctila-hoja writes for its user, in one table: the help, its messages and their
// reasons, and the words it puts in a PDF besides the sheet.
#pragma once

#include <initializer_list>
#include <string>

#include "formats/save_file.h"

enum HojaText {
    TEXT_HELP,
    TEXT_VERSION,  // the program's name and version: "%s (Noctila) %s"
    TEXT_TRY_HELP,
    // Wrong options.
    TEXT_ONE_FORMAT,
    TEXT_EMPTY_OUTPUT,
    TEXT_UNKNOWN_PAPER,
    TEXT_UNKNOWN_STYLE,
    TEXT_MISSING_VALUE,
    TEXT_TAKES_NO_VALUE,
    TEXT_UNKNOWN_OPTION,
    TEXT_PDF_TO_TERMINAL,
    // The folder.
    TEXT_NO_CURRENT_FOLDER,
    TEXT_CANNOT_OPEN_FOLDER,
    TEXT_NO_SLOTS,
    TEXT_THE_CURRENT_FOLDER,
    // A file read.
    TEXT_FILE_PROBLEM,
    TEXT_SAVE_MISSING,
    TEXT_SAVE_UNREADABLE,
    TEXT_SAVE_OUT_OF_RANGE,
    TEXT_SAVE_EMPTY,
    TEXT_SAVE_FOREIGN,
    TEXT_SAVE_SHORT,
    TEXT_SAVE_LONG,
    // The output.
    TEXT_CANNOT_WRITE,
    TEXT_CANNOT_WRITE_STDOUT,
    TEXT_PDF_ONTO_TERMINAL,
    TEXT_IS_AN_INPUT,
    TEXT_IS_OWN_FILE,
    TEXT_DANGLING_LINK,
    TEXT_PDF_FAILED,
    // Why a write or an open failed.
    TEXT_NO_FOLDER,
    TEXT_PERMISSION,
    TEXT_NO_SPACE,
    TEXT_TOO_BIG,
    TEXT_IS_A_FOLDER,
    TEXT_LINK_LOOP,
    TEXT_PIPE_CLOSED,
    TEXT_DESCRIPTOR_CLOSED,
    TEXT_WRITE_ERROR,
    // In the PDF.
    TEXT_PDF_TITLE,
    TEXT_PDF_SUBJECT,
    TEXT_PDF_AUTHOR,
    TEXT_UNNAMED,
    TEXT_STANDARD_INPUT,
    TEXT_COUNT
};

// The text, UTF-8.
const char* hoja_text(HojaText id);
// The text with each "%s" in turn replaced by the next of `args`.
std::string hoja_message(HojaText id, std::initializer_list<std::string> args);

// The reason for a failed write or open with `error` (an errno value).
const char* failure_reason(int error);

// "noctila-hoja: MESSAGE" on standard error.
void say(const std::string& message);
// Says `message` and how to see the help: the status of a wrong option, 2.
int usage_error(const std::string& message);
