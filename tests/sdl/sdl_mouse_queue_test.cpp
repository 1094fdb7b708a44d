// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host's queue of clicks: what the program throws away is really gone.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/graphics.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"
#include "sdl_events.h"

namespace {

TEST(SdlMouseQueue, DiscardedClicksAreNeverReported) {
    std::memset(vga_memory, 0, sizeof vga_memory);
    ASSERT_EQ(host_open_display(vga_memory), 0) << SDL_GetError();
    // A click made while the program was not listening: a press and its release.
    push_button(true, 300, 200);
    push_button(false, 300, 200);
    host_mouse_discard_pending();
    int x = 0, y = 0, b = 0;
    for (int poll = 0; poll < 3; ++poll) {
        host_mouse_state(&x, &y, &b);
        EXPECT_EQ(b, 0) << "poll " << poll;
    }
    // A click made afterwards still arrives, press then release.
    push_button(true, 300, 200);
    push_button(false, 300, 200);
    host_mouse_state(&x, &y, &b);
    EXPECT_EQ(b, 1);
    host_mouse_state(&x, &y, &b);
    EXPECT_EQ(b, 0);
    host_close_display();
}

}  // namespace
