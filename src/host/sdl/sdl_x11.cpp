// SPDX-License-Identifier: GPL-3.0-or-later
// What only an X server needs, the one file of the SDL host that calls X11 (sdl_no_x11.cpp
// stands for it where X11 is not there): whether a window manager is there to make a window
// full screen (only an X server can be without one: a bare server, a kiosk session), and an
// X server that goes away (closed, crashed, a remote session cut), which ends the program
// through its own end, as closing the window does, not through Xlib's, which writes its own
// English line and exits without the program's knowledge.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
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

int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

// The window that `owner` names in its _NET_SUPPORTING_WM_CHECK property, or 0.
Window supporting_window(Display* d, Window owner, Atom check) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    if (XGetWindowProperty(d, owner, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
        found = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return found;
}

}  // namespace

bool sdl_window_manager_present(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* d = info.info.x11.display;
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    // A manager that has ended leaves the root's property naming a window that is gone: the
    // error that asking it gives is expected, not fatal.
    XSync(d, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(ignore_x_error);
    Window wm = supporting_window(d, DefaultRootWindow(d), check);
    bool present = wm != 0 && supporting_window(d, wm, check) == wm;
    XSync(d, False);
    XSetErrorHandler(previous);
    return present;
}

void sdl_watch_display_loss() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(display_lost);
}
