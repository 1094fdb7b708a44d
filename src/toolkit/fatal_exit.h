// The one way out of the program, for errors and the normal quit alike.
#pragma once

[[noreturn]] void fatal_exit(const char* message);
