// SPDX-License-Identifier: GPL-3.0-or-later
// The window: how the picture fills it, what is remembered between runs, the pointer at the
// window's edge, the waits, and what reaches standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "graphics/graphics.h"
#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"
#include "host/shared/sharp_scale.h"
#include "sdl_events.h"

namespace {

// The picture ------------------------------------------------------------------------------

TEST(PictureLayout, FillsTheOutputWithOnlyTheAspectBorders) {
    for (int w = 320; w <= 4000; w += 7) {
        for (int h = 240; h <= 2400; h += 11) {
            SDL_Rect r = sdl_picture_layout(w, h, false);
            // One side is filled; the other is what 4:3 leaves, split evenly.
            ASSERT_TRUE(r.w == w || r.h == h) << w << "x" << h;
            ASSERT_LE(std::abs(r.w * 3 - r.h * 4), 3) << w << "x" << h;
            ASSERT_LE(r.x + r.w, w);
            ASSERT_LE(r.y + r.h, h);
            ASSERT_LE(std::abs((w - r.w - r.x) - r.x), 1) << w << "x" << h;
            ASSERT_LE(std::abs((h - r.h - r.y) - r.y), 1) << w << "x" << h;
        }
    }
}

TEST(PictureLayout, KnownSizes) {
    struct Case {
        int w, h;
        bool integer;
        SDL_Rect want;
    } cases[] = {
        {1366, 700, false, {216, 0, 933, 700}},    {1920, 1080, false, {240, 0, 1440, 1080}},
        {3840, 2160, false, {480, 0, 2880, 2160}}, {960, 720, false, {0, 0, 960, 720}},
        {1366, 700, true, {363, 110, 640, 480}},   {1920, 1080, true, {320, 60, 1280, 960}},
        {200, 100, true, {33, 0, 133, 100}},  // less than one whole step: fitted
    };
    for (const Case& c : cases) {
        SDL_Rect r = sdl_picture_layout(c.w, c.h, c.integer);
        EXPECT_EQ(r.x, c.want.x) << c.w << "x" << c.h << " " << c.integer;
        EXPECT_EQ(r.y, c.want.y) << c.w << "x" << c.h << " " << c.integer;
        EXPECT_EQ(r.w, c.want.w) << c.w << "x" << c.h << " " << c.integer;
        EXPECT_EQ(r.h, c.want.h) << c.w << "x" << c.h << " " << c.integer;
    }
}

TEST(PictureLayout, TheSharpStepEnlargesToTheLeastWholeFactorThatReaches) {
    for (int w = 320; w <= 3840; w += 13) {
        SDL_Rect r = sdl_picture_layout(w, w, false);
        int fx, fy;
        sdl_upscale_factors(r, &fx, &fy);
        EXPECT_GE(SCREEN_WIDTH * fx, r.w) << r.w;
        EXPECT_LT(SCREEN_WIDTH * (fx - 1), r.w) << r.w;
        EXPECT_GE(SCREEN_HEIGHT * fy, r.h) << r.h;
        EXPECT_LT(SCREEN_HEIGHT * (fy - 1), r.h) << r.h;
    }
}

// The one-pass enlargement gives, to the pixel, what SDL's software renderer gave in two
// steps (a nearest stretch to 320fx x 200fy, then its linear stretch), at every factor and at
// odd sizes, for every byte of a pixel.
TEST(SharpScale, IsSdlsTwoStretchesToThePixel) {
    std::vector<uint32_t> rgb(SCREEN_BYTES);
    uint32_t seed = 12345;
    for (uint32_t& p : rgb) {
        seed = seed * 1103515245u + 12345u;
        p = seed ^ (seed >> 13);
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        rgb.data(), SCREEN_WIDTH, SCREEN_HEIGHT, 32, SCREEN_WIDTH * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(picture, nullptr);
    SharpScale scale;
    int checked = 0;
    for (int w = 320; w <= 3840; w += 587) {
        for (int h : {w * 3 / 4, w * 3 / 4 + 7, w / 2 + 1, w * 9 / 16}) {
            SDL_Rect r = sdl_picture_layout(w, h, false);
            int fx, fy;
            sdl_upscale_factors(r, &fx, &fy);
            SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(
                0, SCREEN_WIDTH * fx, SCREEN_HEIGHT * fy, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Surface* want =
                SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(big && want);
            ASSERT_EQ(SDL_SoftStretch(picture, nullptr, big, nullptr), 0) << SDL_GetError();
            ASSERT_EQ(SDL_SoftStretchLinear(big, nullptr, want, nullptr), 0) << SDL_GetError();
            std::vector<uint32_t> got(static_cast<size_t>(r.w + 1) * r.h);
            sharp_scale(&scale, rgb.data(), fx, fy, r.w, r.h, got.data(), r.w + 1);
            for (int y = 0; y < r.h; ++y) {
                const auto* row = static_cast<const uint32_t*>(want->pixels) + y * want->pitch / 4;
                for (int x = 0; x < r.w; ++x) {
                    ASSERT_EQ(got[static_cast<size_t>(y) * (r.w + 1) + x], row[x])
                        << r.w << "x" << r.h << " at " << x << "," << y;
                }
            }
            ++checked;
            SDL_FreeSurface(big);
            SDL_FreeSurface(want);
        }
    }
    SDL_FreeSurface(picture);
    EXPECT_EQ(checked, 24);
}

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(vga_memory, 0, sizeof vga_memory);
        std::remove(window_memory_path().c_str());
        ASSERT_EQ(host_open_display(vga_memory), 0) << SDL_GetError();
        while (host_key_waiting())
            host_read_key_byte();
    }
    void TearDown() override { host_close_display(); }

    // The window's pixels as shown, 0xRRGGBB.
    static std::vector<uint32_t> read_window(int* w, int* h) {
        SDL_Renderer* r = SDL_GetRenderer(sdl_host_window());
        SDL_GetRendererOutputSize(r, w, h);
        std::vector<uint32_t> px(static_cast<size_t>(*w) * *h);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), *w * 4);
        for (uint32_t& p : px)
            p &= 0xFFFFFF;
        return px;
    }
};

// Columns of alternating black and white source pixels, shown at 1366x700 (2.9 output pixels
// a column): nothing outside the picture's rectangle is lit, and the picture is sharp (at most
// one blended pixel between two columns, where a plain smooth stretch blends two or three).
TEST_F(Window, FillsAMaximisedWindowSharply) {
    uint8_t pal[768] = {};
    pal[3] = pal[4] = pal[5] = 63;  // colour 1 white
    host_set_palette(pal);
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            vga_memory[y * SCREEN_WIDTH + x] = static_cast<uint8_t>(x & 1);
    vga_memory[0] = 1;  // the corners lit, to find the picture's edges
    vga_memory[SCREEN_BYTES - 1] = 1;
    SDL_SetWindowSize(sdl_host_window(), 1366, 700);
    host_present();
    int w, h;
    std::vector<uint32_t> px = read_window(&w, &h);
    ASSERT_EQ(w, 1366);
    ASSERT_EQ(h, 700);
    int first = w, last = -1;
    int row = 350;
    for (int x = 0; x < w; ++x) {
        if (px[static_cast<size_t>(row) * w + x] != 0) {
            if (first == w) first = x;
            last = x;
        }
    }
    // Column 0 is black and column 319 white: the lit span ends at the right edge of the
    // picture and begins within its first column.
    EXPECT_EQ(last, 216 + 933 - 1);
    EXPECT_GE(first, 216);
    EXPECT_LE(first, 216 + 3);
    EXPECT_NE(px[0 * w + 216], 0u);  // the top-left corner pixel is lit: the picture starts there
    int blended_runs = 0, longest = 0, run = 0;
    for (int x = 216; x < 216 + 933; ++x) {
        uint32_t p = px[static_cast<size_t>(row) * w + x];
        bool blended = p != 0 && p != 0xFFFFFF;
        run = blended ? run + 1 : 0;
        if (run == 1) ++blended_runs;
        if (run > longest) longest = run;
    }
    EXPECT_LE(longest, 1);
    EXPECT_GT(blended_runs, 0);  // 2.9 pixels a column cannot be drawn without blending
}

TEST_F(Window, TheLayoutFollowsAChangeOfSizeOrMode) {
    SDL_SetWindowSize(sdl_host_window(), 1920, 1080);
    host_present();
    EXPECT_EQ(sdl_host_picture_rect().w, 1440);
    int before = sdl_host_present_count();
    SDL_SetWindowSize(sdl_host_window(), 1366, 700);  // the size event asks for a present
    host_present();
    EXPECT_EQ(sdl_host_present_count(), before + 1);
    EXPECT_EQ(sdl_host_picture_rect().x, 216);
    EXPECT_EQ(sdl_host_picture_rect().w, 933);

    // Alt+Enter: full screen on the display and back, laid out afresh each time.
    SDL_Rect display;
    SDL_GetDisplayBounds(0, &display);
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT);
    host_present();
    int w, h;
    SDL_GetRendererOutputSize(SDL_GetRenderer(sdl_host_window()), &w, &h);
    EXPECT_EQ(w, display.w);
    EXPECT_EQ(h, display.h);
    EXPECT_EQ(sdl_host_picture_rect().h, display.h);
    EXPECT_TRUE(sdl_host_window_memory().fullscreen);
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT);
    host_present();
    EXPECT_EQ(sdl_host_picture_rect().w, 933);
    EXPECT_FALSE(sdl_host_window_memory().fullscreen);
    EXPECT_FALSE(host_key_waiting());  // Alt+Enter is the host's, not the program's
}

TEST_F(Window, ThePointerLeavesWithTheMouseAndComesBackWhereItEnters) {
    SDL_SetWindowSize(sdl_host_window(), 960, 720);
    uint8_t pal[768] = {};
    host_set_palette(pal);
    host_mouse_cursor(1);
    push_window_event(SDL_WINDOWEVENT_ENTER);
    push_motion(300, 300);  // driver (200, 83): picture pixel (100, 83)
    host_present();
    auto white_at = [](int x, int y) { return sdl_host_frame_rgb()[y * 320 + x] == 0xFFFFFFFFu; };
    EXPECT_TRUE(sdl_host_pointer_inside());
    EXPECT_TRUE(white_at(101, 86));
    // Leaving by the right edge: the last motion is clamped there, but nothing is drawn.
    push_motion(959, 300);
    push_window_event(SDL_WINDOWEVENT_LEAVE);
    host_present();
    EXPECT_FALSE(sdl_host_pointer_inside());
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            ASSERT_FALSE(white_at(x, y)) << x << "," << y;
    push_window_event(SDL_WINDOWEVENT_ENTER);
    push_motion(30, 600);  // picture pixel (10, 166)
    host_present();
    EXPECT_TRUE(white_at(11, 169));
}

// Waits ------------------------------------------------------------------------------------

// Pushes an event from another thread after `ms`, as the system would while the program
// sleeps in a wait, and says whether it did.
struct LatePush {
    std::atomic<bool> pushed{false};
    std::thread thread;
    LatePush(int ms, SDL_Scancode sc) {
        thread = std::thread([this, ms, sc] {
            SDL_Delay(static_cast<Uint32>(ms));
            pushed = true;
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = sc;
            e.key.state = SDL_PRESSED;
            SDL_PushEvent(&e);
        });
    }
    ~LatePush() { thread.join(); }
};

TEST_F(Window, AWaitWithNoTimeoutLastsUntilAnEvent) {
    host_idle(0);  // nothing left over from the start
    LatePush push(300, SDL_SCANCODE_ESCAPE);
    host_idle(HOST_WAIT_FOR_EVENT);
    EXPECT_TRUE(push.pushed);  // it did not return before the event
    ASSERT_TRUE(host_key_waiting());
    EXPECT_EQ(host_read_key_byte(), 27);
}

TEST_F(Window, AWaitDoesNotSleepOnInputAlreadyTaken) {
    host_idle(0);
    // A press and its release in one batch: a poll takes the press, the release waits in the
    // host; a wait must not sleep on it. (Were it to, the late push would end the wait.)
    push_button(true, 100, 100);
    push_button(false, 100, 100);
    int x, y, b;
    host_mouse_state(&x, &y, &b);
    ASSERT_EQ(b, 1);
    {
        LatePush watchdog(600, SDL_SCANCODE_F12);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // only the watchdog can end a sleep
        host_idle(HOST_WAIT_FOR_EVENT);
        EXPECT_FALSE(watchdog.pushed);
        host_mouse_state(&x, &y, &b);
        EXPECT_EQ(b, 0);
        // A key taken from SDL's queue by a poll, but not yet read: no sleep either.
        push_key(SDL_SCANCODE_ESCAPE);
        host_sysrq_held();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        host_idle(HOST_WAIT_FOR_EVENT);
        EXPECT_FALSE(watchdog.pushed);
        // Seen once is enough: the next wait sleeps until the watchdog's key.
        host_idle(HOST_WAIT_FOR_EVENT);
        EXPECT_TRUE(watchdog.pushed);
    }
    while (host_key_waiting())
        host_read_key_byte();
}

TEST_F(Window, TheSoundDeviceClosesSoonAfterABeep) {
    host_tone(1440, 20);
    ASSERT_NE(sdl_audio_close_due(), 0u) << "the dummy audio driver should open";
    Uint64 end = SDL_GetTicks64() + 400;  // waits past the close time
    while (SDL_GetTicks64() < end)
        host_idle(static_cast<int>(end - SDL_GetTicks64()));
    EXPECT_EQ(sdl_audio_close_due(), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    host_tone(2440, 20);  // and the next beep opens it again
    EXPECT_NE(sdl_audio_close_due(), 0u);
}

// The window remembered ---------------------------------------------------------------------

std::string read_text(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream f(path);
    f << text;
}

TEST_F(Window, IsRememberedBetweenRuns) {
    SDL_SetWindowSize(sdl_host_window(), 1000, 640);
    SDL_SetWindowPosition(sdl_host_window(), 12, 34);
    host_present();
    host_close_display();
    WindowMemory m;
    ASSERT_EQ(read_window_memory(window_memory_path(), &m), 0) << read_text(window_memory_path());
    EXPECT_EQ(m.width, 1000);
    EXPECT_EQ(m.height, 640);
    EXPECT_EQ(m.x, 12);
    EXPECT_EQ(m.y, 34);
    EXPECT_FALSE(m.fullscreen);

    ASSERT_EQ(host_open_display(vga_memory), 0);
    int w, h, x, y;
    SDL_GetWindowSize(sdl_host_window(), &w, &h);
    SDL_GetWindowPosition(sdl_host_window(), &x, &y);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 640);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);

    // Full screen is remembered with the window it came from.
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT);
    host_present();
    host_close_display();
    ASSERT_EQ(read_window_memory(window_memory_path(), &m), 0);
    EXPECT_TRUE(m.fullscreen);
    EXPECT_EQ(m.width, 1000);
    ASSERT_EQ(host_open_display(vga_memory), 0);
    EXPECT_TRUE(sdl_host_window_memory().fullscreen);
    push_key(SDL_SCANCODE_RETURN, KMOD_LALT);
    host_present();
    SDL_GetWindowSize(sdl_host_window(), &w, &h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 640);
}

TEST_F(Window, ADamagedFileMeansTheDefaults) {
    host_close_display();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Rect usable;
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    int dw, dh;
    first_window_size(usable, &dw, &dh);
    const char* damaged[] = {
        "",
        "x 10\ny 10\nwidth 800\nheight 600\n",                // a field missing
        "x 10\ny 10\nwidth 800\nheight 600\nfullscreen 2\n",  // out of range
        "x 10\ny 10\nwidth 100\nheight 600\nfullscreen 0\n",  // smaller than the picture
        "x 10\ny 10\nwidth 8OO\nheight 600\nfullscreen 0\n",  // not a number
        "x 10\ny 10\nwidth 99999999999\nheight 600\nfullscreen 0\n",
        "x 10\ny 10\nwidth 800\nheight 600\nfullscreen 0\ncolour 3\n",  // not ours
        "\x01\x02\xff\xfe binary",
        "x 10\ny 10\nwidth 2000\nheight 1500\nfullscreen 0\n",  // larger than the display
    };
    for (const char* text : damaged) {
        write_text(window_memory_path(), text);
        ASSERT_EQ(host_open_display(vga_memory), 0) << text;
        int w, h;
        SDL_GetWindowSize(sdl_host_window(), &w, &h);
        EXPECT_EQ(w, dw) << text;
        EXPECT_EQ(h, dh) << text;
        host_close_display();
    }
    ASSERT_EQ(host_open_display(vga_memory), 0);
}

TEST(WindowMemoryFile, RoundTripAndAtomicWrite) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    std::string path = std::string(config) + "/deeper/noctila/window.conf";  // folders made
    WindowMemory m;
    m.x = -5;
    m.y = 7;
    m.width = 1366;
    m.height = 700;
    m.fullscreen = true;
    ASSERT_EQ(write_window_memory(path, m), 0);
    WindowMemory back;
    ASSERT_EQ(read_window_memory(path, &back), 0) << read_text(path);
    EXPECT_EQ(back.x, -5);
    EXPECT_EQ(back.y, 7);
    EXPECT_EQ(back.width, 1366);
    EXPECT_EQ(back.height, 700);
    EXPECT_TRUE(back.fullscreen);
    // No temporary file is left beside it.
    std::string listing = std::string("ls -a '") + config + "/deeper/noctila' | wc -l";
    FILE* p = popen(listing.c_str(), "r");
    int entries = 0;
    ASSERT_EQ(std::fscanf(p, "%d", &entries), 1);
    pclose(p);
    EXPECT_EQ(entries, 3);  // ".", ".." and the file
    EXPECT_EQ(read_window_memory(path + ".missing", &back), -1);
    EXPECT_EQ(write_window_memory("/proc/no/such/place/window.conf", m), -1);
}

// A FIFO (or any file that is not a regular one) where the window's file should be is no
// window remembered: start-up must not wait for a writer that never comes.
TEST(WindowMemoryFile, AFifoInItsPlaceIsNoMemoryAndNoWait) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    std::string path = std::string(config) + "/fifo-window.conf";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::atomic<int> result{1};
    std::thread reader([&] {
        WindowMemory m;
        result = read_window_memory(path, &m);
    });
    // Were the read to block on the FIFO, this opens its other end so the test still ends.
    for (int i = 0; i < 200 && result == 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    bool waited = result == 1;
    if (waited) std::ofstream(path).flush();
    reader.join();
    unlink(path.c_str());
    EXPECT_FALSE(waited) << "the read waited on the FIFO";
    EXPECT_EQ(result, -1);
}

TEST(WindowMemoryFile, ItsPlace) {
    std::string saved_config = std::getenv("XDG_CONFIG_HOME");
    const char* saved_home = std::getenv("HOME");
    std::string home = saved_home ? saved_home : "";
    setenv("XDG_CONFIG_HOME", "/x/config", 1);
    setenv("HOME", "/home/ana", 1);
    EXPECT_EQ(window_memory_path(), "/x/config/noctila/window.conf");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    EXPECT_EQ(window_memory_path(), "/home/ana/.config/noctila/window.conf");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(window_memory_path(), "/home/ana/.config/noctila/window.conf");
    unsetenv("HOME");
    EXPECT_EQ(window_memory_path(), "");
    setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
    if (saved_home) setenv("HOME", home.c_str(), 1);
}

TEST(WindowMemoryFile, TheFirstWindowIsAWholeMultipleWithinMostOfTheDesktop) {
    struct Case {
        int w, h, want_w, want_h;
    } cases[] = {
        {1280, 1024, 960, 720}, {3840, 2110, 2240, 1680}, {1920, 1050, 960, 720},
        {1366, 738, 640, 480},  {2560, 1400, 1280, 960},  {300, 200, 320, 240},
    };
    for (const Case& c : cases) {
        int w, h;
        first_window_size(SDL_Rect{0, 0, c.w, c.h}, &w, &h);
        EXPECT_EQ(w, c.want_w) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.want_h) << c.w << "x" << c.h;
    }
}

// Standard error ----------------------------------------------------------------------------

TEST(StandardError, DebugNotesOnlyWhenAskedForAndAfterTheProgramsMessage) {
    testing::internal::CaptureStderr();
    host_debug_note("CUPS says no");
    setenv("NOCTILA_DEBUG", "0", 1);
    host_debug_note("CUPS says no");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    setenv("NOCTILA_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    host_debug_note("CUPS says no");
    hold_debug_notes();
    host_debug_note("first\nsecond");
    host_write_error("Error: uno.\n");
    release_debug_notes();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "noctila: CUPS says no\nError: uno.\nnoctila: first\nnoctila: second\n");

    // What a library writes while silenced becomes a note.
    testing::internal::CaptureStderr();
    with_stderr_silenced([] { std::fputs("libfoo: cannot\n", stderr); });
    unsetenv("NOCTILA_DEBUG");
    with_stderr_silenced([] { std::fputs("libfoo: cannot\n", stderr); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "noctila: libfoo: cannot\n");
}

}  // namespace
