// SPDX-License-Identifier: GPL-3.0-or-later
// Which box a snapshot shows: each of the program's messages and questions is drawn once by
// the program's own boxes, with its fonts, on a scratch screen, and the inside of the box
// there is compared with the snapshot's. Texts are UTF-8.
#pragma once

#include <string>

#include "support/scripted_host.h"

// The message box ("Ok") on the screen: its text, or "" when the screen shows none of the
// program's messages.
std::string box_message(const Snapshot& s);
// The question box ("Si" and "No", either one selected): its text, or "".
std::string box_question(const Snapshot& s);

// The same for the run's snapshot named `name`; "(no snapshot NAME)" when it has none.
std::string box_message(const RunResult& r, const std::string& name);
std::string box_question(const RunResult& r, const std::string& name);
