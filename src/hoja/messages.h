// SPDX-License-Identifier: GPL-3.0-or-later
// What noctila-hoja writes for its user: the help, its messages and their reasons, and the
// words it puts in a PDF besides the sheet. The texts are the catalogue's (texts/, the keys
// HOJA_...), in UTF-8 as the terminal and the PDF take them.
#pragma once

#include <initializer_list>
#include <string>

#include "formats/save_file.h"
#include "texts/texts.h"

// The text, UTF-8.
const char* hoja_text(TextId id);
// The text with each "%s" in turn replaced by the next of `args`.
std::string hoja_message(TextId id, std::initializer_list<std::string> args);

// The reason for a failed write or open with `error` (an errno value).
const char* failure_reason(int error);

// "noctila-hoja: MESSAGE" on standard error.
void say(const std::string& message);
// Says `message` and how to see the help: the status of a wrong option, 2.
int usage_error(const std::string& message);
