// SPDX-License-Identifier: GPL-3.0-or-later
// Where X11 is not there (sdl_x11.cpp is left out): every window system SDL2 runs on has a
// window manager, and SDL itself tells the program when its display goes.
#include "host/sdl/sdl_host_internal.h"

bool sdl_window_manager_present(SDL_Window*) {
    return true;
}

void sdl_watch_display_loss() {}
