// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Declares a table of screen texts and its length, defined elsewhere.
extern const char* const SCREEN_TEXTS[];
extern const int SCREEN_TEXT_COUNT;
