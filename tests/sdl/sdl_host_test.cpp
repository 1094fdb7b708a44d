// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL host under SDL's offscreen driver, with events pushed into SDL's queue.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"
#include "host/shared/speech.h"
#include "sdl_events.h"
#include "toolkit/input.h"

namespace {

class SdlHost : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(vga_memory, 0, sizeof vga_memory);
        std::remove(window_memory_path().c_str());  // each test starts from the defaults
        ASSERT_EQ(host_open_display(vga_memory), 0) << SDL_GetError();
        while (host_key_waiting())
            host_read_key_byte();
    }
    void TearDown() override { host_close_display(); }

    static void key(SDL_Scancode sc, uint16_t mod = KMOD_NONE) { push_key(sc, mod); }
    static void text(const char* utf8) { push_text(utf8); }
    static void button(bool down, int x, int y, int which = SDL_BUTTON_LEFT) {
        push_button(down, x, y, which);
    }
    static void window_event(Uint8 event) { push_window_event(event); }
    static void motion(int x, int y) { push_motion(x, y); }
    static std::vector<int> bytes() {
        std::vector<int> out;
        while (host_key_waiting())
            out.push_back(host_read_key_byte());
        return out;
    }
};

TEST_F(SdlHost, KeysBecomeDosBytes) {
    struct Case {
        SDL_Scancode sc;
        uint16_t mod;
        std::vector<int> want;
    } cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_NONE, {13}},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, {27}},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8}},
        {SDL_SCANCODE_TAB, KMOD_NONE, {9}},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, {0, 15}},
        {SDL_SCANCODE_F1, KMOD_NONE, {0, 59}},
        {SDL_SCANCODE_UP, KMOD_NONE, {0, 72}},
        {SDL_SCANCODE_DOWN, KMOD_NONE, {0, 80}},
        {SDL_SCANCODE_LEFT, KMOD_NONE, {0, 75}},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, {0, 77}},
        {SDL_SCANCODE_HOME, KMOD_NONE, {0, 71}},
        {SDL_SCANCODE_END, KMOD_NONE, {0, 79}},
        {SDL_SCANCODE_PAGEUP, KMOD_NONE, {0, 73}},
        {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {0, 81}},
        {SDL_SCANCODE_INSERT, KMOD_NONE, {0, 82}},
        {SDL_SCANCODE_DELETE, KMOD_NONE, {0, 83}},
        {SDL_SCANCODE_C, KMOD_LALT, {0, 46}},
        {SDL_SCANCODE_F, KMOD_LALT, {0, 33}},
        {SDL_SCANCODE_KP_8, KMOD_NONE, {0, 72}},
        {SDL_SCANCODE_A, KMOD_NONE, {}},
        // Speech is off here: its two keys are the program's, as on DOS.
        {SDL_SCANCODE_F2, KMOD_NONE, {0, 60}},
        {SDL_SCANCODE_F3, KMOD_NONE, {0, 61}},
    };
    for (const Case& c : cases) {
        key(c.sc, c.mod);
        EXPECT_EQ(bytes(), c.want) << SDL_GetScancodeName(c.sc) << " mod " << c.mod;
    }
}

TEST(SdlSpeechKeys, AreF2AndF3WithoutModifiers) {
    struct Case {
        SDL_Scancode sc;
        uint16_t mod;
        int want;
    } cases[] = {
        {SDL_SCANCODE_F2, KMOD_NONE, SPEECH_KEY_REPEAT},
        {SDL_SCANCODE_F3, KMOD_NONE, SPEECH_KEY_READ_PAGE},
        {SDL_SCANCODE_F2, KMOD_NUM, SPEECH_KEY_REPEAT},
        {SDL_SCANCODE_F2, KMOD_LSHIFT, 0},
        {SDL_SCANCODE_F3, KMOD_RCTRL, 0},
        {SDL_SCANCODE_F3, KMOD_LALT, 0},
        {SDL_SCANCODE_F1, KMOD_NONE, 0},
        {SDL_SCANCODE_INSERT, KMOD_NONE, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl_speech_key_of(c.sc, c.mod), c.want)
            << SDL_GetScancodeName(c.sc) << " mod " << c.mod;
}

TEST_F(SdlHost, SysRqCountsWhileInputIsAwaited) {
    // Alt+PrintScreen is SysRq. A press is not lost between two looks while the program waits
    // for input; one that came and went during a timed screen is forgotten by the look at its
    // end, while a key still held answers again.
    struct Key {
        bool down;
        SDL_Scancode sc;
        uint16_t mod;
    };
    constexpr SDL_Scancode PRINT = SDL_SCANCODE_PRINTSCREEN;
    struct Case {
        const char* what;
        std::vector<Key> keys;
        bool timed;  // pressed while the program slept, not while it waited
        std::vector<int> looks;
    } cases[] = {
        {"tapped in a timed screen",
         {{true, PRINT, KMOD_LALT}, {false, PRINT, KMOD_LALT}},
         true,
         {0}},
        {"held through a timed screen", {{true, PRINT, KMOD_LALT}}, true, {1, 1}},
        {"tapped while awaited",
         {{true, PRINT, KMOD_RALT}, {false, PRINT, KMOD_RALT}},
         false,
         {1, 0}},
        {"Alt let go first", {{true, PRINT, KMOD_LALT}, {false, PRINT, KMOD_NONE}}, false, {1, 0}},
        {"the SysRq key",
         {{true, SDL_SCANCODE_SYSREQ, 0}, {false, SDL_SCANCODE_SYSREQ, 0}},
         false,
         {1, 0}},
        {"PrintScreen alone", {{true, PRINT, KMOD_NONE}, {false, PRINT, KMOD_NONE}}, false, {0}},
    };
    for (const Case& c : cases) {
        for (const Key& k : c.keys) {
            if (k.down) {
                push_key(k.sc, k.mod);
            } else {
                push_key_up(k.sc, k.mod);
            }
        }
        if (c.timed) {
            host_sleep_seconds(0);
            discard_typed_ahead();  // as at the end of the credits
        } else {
            host_idle(0);
        }
        std::vector<int> looks;
        for (size_t i = 0; i < c.looks.size(); ++i)
            looks.push_back(host_sysrq_held());
        EXPECT_EQ(looks, c.looks) << c.what;
        push_key_up(PRINT);  // nothing held for the next case
        host_sysrq_held();
        EXPECT_EQ(host_sysrq_held(), 0) << c.what;
    }
}

TEST_F(SdlHost, TypedTextBecomesCp437) {
    text("a");
    text("ñ");
    text("É");
    text("€");  // no cp437 form: dropped
    text(";");
    EXPECT_EQ(bytes(), (std::vector<int>{'a', 164, 144, ';'}));
}

TEST_F(SdlHost, MouseFollowsThePictureRectangle) {
    struct Case {
        int win_w, win_h;
        bool integer;
        SDL_Rect picture;
    } sizes[] = {
        {1366, 700, false, {216, 0, 933, 700}},   // a maximised window on a small laptop
        {1000, 700, false, {33, 0, 933, 700}},    //
        {800, 1000, false, {0, 200, 800, 600}},   // taller than 4:3: borders above and below
        {801, 1000, false, {0, 199, 801, 601}},   // 3/4 of a width not a multiple of 4,
        {802, 1000, false, {0, 199, 802, 602}},   // rounded to the nearest row
        {1000, 701, false, {32, 0, 935, 701}},    // 4/3 of a height not a multiple of 3
        {1000, 700, true, {180, 110, 640, 480}},  // NOCTILA_SCALE=integer
        {1920, 1080, false, {240, 0, 1440, 1080}},
    };
    for (const Case& c : sizes) {
        if (c.integer) setenv("NOCTILA_SCALE", "integer", 1);
        host_close_display();
        ASSERT_EQ(host_open_display(vga_memory), 0);
        unsetenv("NOCTILA_SCALE");
        SDL_SetWindowSize(sdl_host_window(), c.win_w, c.win_h);
        host_present();
        SDL_Rect r = sdl_host_picture_rect();
        EXPECT_EQ(r.x, c.picture.x) << c.win_w << "x" << c.win_h;
        EXPECT_EQ(r.y, c.picture.y) << c.win_w << "x" << c.win_h;
        EXPECT_EQ(r.w, c.picture.w) << c.win_w << "x" << c.win_h;
        EXPECT_EQ(r.h, c.picture.h) << c.win_w << "x" << c.win_h;

        struct Click {
            int wx, wy, dx, dy;
        } clicks[] = {
            {r.x, r.y, 0, 0},                             // top-left pixel
            {r.x + r.w - 1, r.y + r.h - 1, 639, 199},     // bottom-right
            {r.x + r.w / 2, r.y + r.h / 2, 320, 100},     // centre
            {r.x + r.w * 3 / 4, r.y + r.h / 4, 480, 50},  //
            {0, 0, 0, 0},                                 // a border: the nearest edge
            {c.win_w - 1, c.win_h - 1, 639, 199},         //
        };
        for (const Click& k : clicks) {
            button(true, k.wx, k.wy);
            button(false, k.wx, k.wy);
            int x, y, b;
            host_mouse_state(&x, &y, &b);
            EXPECT_EQ(b, 1);
            // Within one driver unit: the picture's size is not a whole multiple of 640x200.
            EXPECT_NEAR(x, k.dx, 1) << c.win_w << "x" << c.win_h << " at " << k.wx << "," << k.wy;
            EXPECT_NEAR(y, k.dy, 1) << c.win_w << "x" << c.win_h << " at " << k.wx << "," << k.wy;
            host_mouse_state(&x, &y, &b);  // the release is not lost
            EXPECT_EQ(b, 0);
        }
    }
    button(true, 300, 300, SDL_BUTTON_RIGHT);
    int x, y, b;
    host_mouse_state(&x, &y, &b);
    EXPECT_EQ(b, 2);
}

TEST_F(SdlHost, PaletteComponentsAreExpandedToEightBits) {
    uint8_t pal[768] = {};
    pal[3 * 1 + 0] = 63;
    pal[3 * 1 + 1] = 32;
    pal[3 * 1 + 2] = 1;
    pal[3 * 2 + 0] = 0xFF;  // a DAC keeps only 6 bits
    host_set_palette(pal);
    vga_memory[0] = 1;
    vga_memory[1] = 2;
    host_present();
    EXPECT_EQ(sdl_host_frame_rgb()[0], 0xFFFF8204u);
    EXPECT_EQ(sdl_host_frame_rgb()[1], 0xFFFF0000u);
    EXPECT_EQ(sdl_host_frame_rgb()[2], 0xFF000000u);
}

TEST_F(SdlHost, PresentsOnlyWhenSomethingChanged) {
    host_present();
    int before = sdl_host_present_count();
    host_present();
    host_idle(1);
    EXPECT_EQ(sdl_host_present_count(), before);
    vga_memory[12345] = 9;
    host_idle(1);
    EXPECT_EQ(sdl_host_present_count(), before + 1);
    uint8_t pal[768] = {};
    pal[9 * 3] = 40;
    host_set_palette(pal);
    host_present();
    EXPECT_EQ(sdl_host_present_count(), before + 2);
    EXPECT_EQ(sdl_host_frame_rgb()[12345], 0xFFA20000u);
}

TEST_F(SdlHost, ThePointerIsDrawnOverThePictureNotIntoIt) {
    window_event(SDL_WINDOWEVENT_ENTER);
    button(true, 180 + 200, 30);  // puts the pointer somewhere known
    button(false, 180 + 200, 30);
    int x, y, b;
    host_mouse_state(&x, &y, &b);
    host_mouse_state(&x, &y, &b);
    uint8_t pal[768] = {};
    host_set_palette(pal);
    host_mouse_cursor(1);
    host_present();
    int px = x / MOUSE_X_PER_PIXEL, py = y;
    EXPECT_EQ(sdl_host_frame_rgb()[(py + 1) * 320 + px], 0xFF000000u);      // outline
    EXPECT_EQ(sdl_host_frame_rgb()[(py + 3) * 320 + px + 1], 0xFFFFFFFFu);  // white body
    EXPECT_EQ(vga_memory[(py + 3) * 320 + px + 1], 0);
    host_mouse_cursor(0);
    host_present();
    EXPECT_EQ(sdl_host_frame_rgb()[(py + 3) * 320 + px + 1], 0xFF000000u);
}

TEST(SdlHostDisplay, AFallbackDriverIsNoDisplay) {
    // Without a display SDL falls back to its offscreen driver: that is not a screen.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(host_probe_display(), -1);
    EXPECT_EQ(host_open_display(vga_memory), -1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // for the tests after this one
}

}  // namespace
