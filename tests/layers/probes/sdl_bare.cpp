// SPDX-License-Identifier: GPL-3.0-or-later
// A core file that reaches for SDL by its bare name must not compile.
#include <SDL.h>
int probe() {
    return SDL_GetTicks() != 0;
}
