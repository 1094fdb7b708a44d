// The SDL host under SDL's offscreen driver, with events pushed into SDL's queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"

namespace {

class SdlHost : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(vga_memory, 0, sizeof vga_memory);
        ASSERT_EQ(host_open_display(vga_memory), 0) << SDL_GetError();
        while (host_key_waiting())
            host_read_key_byte();
    }
    void TearDown() override { host_close_display(); }

    static void key(SDL_Scancode sc, uint16_t mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = mod;
        e.key.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }
    static void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    static void button(bool down, int x, int y, int which = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(which);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(sdl_host_window());
        SDL_PushEvent(&e);
    }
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
        {SDL_SCANCODE_RETURN, KMOD_NONE, {13}},    {SDL_SCANCODE_ESCAPE, KMOD_NONE, {27}},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8}},  {SDL_SCANCODE_TAB, KMOD_NONE, {9}},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, {0, 15}},  {SDL_SCANCODE_F1, KMOD_NONE, {0, 59}},
        {SDL_SCANCODE_UP, KMOD_NONE, {0, 72}},     {SDL_SCANCODE_DOWN, KMOD_NONE, {0, 80}},
        {SDL_SCANCODE_LEFT, KMOD_NONE, {0, 75}},   {SDL_SCANCODE_RIGHT, KMOD_NONE, {0, 77}},
        {SDL_SCANCODE_HOME, KMOD_NONE, {0, 71}},   {SDL_SCANCODE_END, KMOD_NONE, {0, 79}},
        {SDL_SCANCODE_PAGEUP, KMOD_NONE, {0, 73}}, {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, {0, 81}},
        {SDL_SCANCODE_INSERT, KMOD_NONE, {0, 82}}, {SDL_SCANCODE_DELETE, KMOD_NONE, {0, 83}},
        {SDL_SCANCODE_C, KMOD_LALT, {0, 46}},      {SDL_SCANCODE_F, KMOD_LALT, {0, 33}},
        {SDL_SCANCODE_KP_8, KMOD_NONE, {0, 72}},   {SDL_SCANCODE_A, KMOD_NONE, {}},
    };
    for (const Case& c : cases) {
        key(c.sc, c.mod);
        EXPECT_EQ(bytes(), c.want) << SDL_GetScancodeName(c.sc) << " mod " << c.mod;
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

TEST_F(SdlHost, MouseIsScaledToDriverCoordinates) {
    SDL_SetWindowSize(sdl_host_window(), 1000, 700);
    host_present();
    SDL_Rect r = sdl_host_picture_rect();
    // 1000x700 fits 2 whole steps of 320x240: the picture is 640x480, centred.
    EXPECT_EQ(r.w, 640);
    EXPECT_EQ(r.h, 480);
    EXPECT_EQ(r.x, 180);
    EXPECT_EQ(r.y, 110);

    struct Case {
        int wx, wy, dx, dy;
    } cases[] = {
        {180, 110, 0, 0},                  // top-left pixel
        {180 + 639, 110 + 479, 639, 199},  // bottom-right
        {180 + 320, 110 + 240, 320, 100},  // centre
        {5, 5, 0, 0},                      // the border: clamped to the nearest edge
        {999, 699, 639, 199},
        {500, 20, 320, 0},
    };
    for (const Case& c : cases) {
        button(true, c.wx, c.wy);
        button(false, c.wx, c.wy);
        int x, y, b;
        host_mouse_state(&x, &y, &b);
        EXPECT_EQ(b, 1);
        EXPECT_EQ(x, c.dx) << c.wx << "," << c.wy;
        EXPECT_EQ(y, c.dy) << c.wx << "," << c.wy;
        host_mouse_state(&x, &y, &b);  // the release is not lost
        EXPECT_EQ(b, 0);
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
}

}  // namespace
