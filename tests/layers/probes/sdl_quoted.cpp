// SPDX-License-Identifier: GPL-3.0-or-later
// A core file that reaches for SDL must not compile.
#include "SDL2/SDL.h"
int probe() {
    return SDL_GetTicks() != 0;
}
