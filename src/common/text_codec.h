// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the program's cp437 and the host's text, for use at the host boundary
// only (typed text, standard error, the window title, printer jobs). The terminal's own
// character set is the system's: cp437_to_locale in host/system.h.
#pragma once

#include <string>
#include <string_view>

// UTF-8 text to cp437; characters that cp437 lacks, and broken UTF-8, are dropped.
std::string utf8_to_cp437(std::string_view utf8);

// cp437 text to UTF-8.
std::string cp437_to_utf8(std::string_view cp437);
// cp437 text to UTF-8 as the screen shows it: the control bytes (1..31 and 127) as their
// pictures (0x1B ←, 0x0A ◙), so none of them reaches a terminal as a control.
std::string cp437_to_utf8_pictures(std::string_view cp437);

// What stands for cp437 byte `b` where a terminal cannot show it: a letter becomes its plain
// letter (ó o, ñ n, ß ss), the opening question and exclamation marks are dropped (""), and
// anything else becomes '?'. ASCII stays itself.
std::string cp437_plain_form(unsigned char b);
