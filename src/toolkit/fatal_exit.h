// SPDX-License-Identifier: GPL-3.0-or-later
// The one way out of the program, for errors and the normal quit alike.
#pragma once

[[noreturn]] void fatal_exit(const char* message);
