// SPDX-License-Identifier: GPL-3.0-or-later
// An X server that goes away (closed, crashed, a remote session cut) ends the program through
// its own end, as closing the window does, not through Xlib's, which writes its own English
// line and exits without the program's knowledge.
#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>

#include "host/sdl/sdl_host_internal.h"

namespace {

// Xlib ends the process if this returns, so it does not.
int display_lost(Display* d) {
    std::string text = "the display went away (X server ";
    text += d != nullptr && DisplayString(d) != nullptr ? DisplayString(d) : "?";
    text += ")";
    host_debug_note(text.c_str());
    sdl_end_without_display();
}

}  // namespace

void sdl_watch_display_loss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(display_lost);
}
