// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a window manager is there to make a window full screen. Only an X server can be
// without one (a bare server, a kiosk session).
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "host/sdl/sdl_host_internal.h"

namespace {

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
