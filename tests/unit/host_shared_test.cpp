// SPDX-License-Identifier: GPL-3.0-or-later
// What every host shares: fitting the picture into a window, the palette's 8-bit colours,
// the drawn pointer, the frame made of them, the input queues, the remembered window's text and the
// printer's status byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/dos_keys.h"
#include "host/host.h"
#include "host/shared/dos_keyboard.h"
#include "host/shared/frame.h"
#include "host/shared/input_queue.h"
#include "host/shared/palette.h"
#include "host/shared/picture_fit.h"
#include "host/shared/pointer.h"
#include "host/shared/printer_status.h"
#include "host/shared/window_memory.h"

namespace {

TEST(PictureFit, KeepsFourThreeCentredInAnyWindow) {
    struct Case {
        int w, h;
        bool integer_only;
        Rect expected;
    } cases[] = {
        {320, 240, false, {0, 0, 319, 239}},
        {1920, 1080, false, {240, 0, 1679, 1079}},  // wider: full height
        {800, 1000, false, {0, 200, 799, 799}},     // narrower: full width
        {321, 241, false, {0, 0, 320, 240}},        // odd sizes round to the nearest pixel
        {1001, 333, false, {278, 0, 721, 332}},
        {1920, 1080, true, {320, 60, 1599, 1019}},  // the largest whole multiple: 4
        {641, 481, true, {0, 0, 639, 479}},
        {100, 50, true, {16, 0, 82, 49}},  // not one whole multiple fits: fitted
        {0, 0, false, {0, 0, 0, 0}},       // never empty
        {1, 1000, false, {0, 499, 0, 499}},
    };
    for (const Case& c : cases) {
        Rect r = fit_picture(c.w, c.h, c.integer_only);
        SCOPED_TRACE(::testing::Message()
                     << c.w << "x" << c.h << (c.integer_only ? " integer" : ""));
        EXPECT_EQ(r.x1, c.expected.x1);
        EXPECT_EQ(r.y1, c.expected.y1);
        EXPECT_EQ(r.x2, c.expected.x2);
        EXPECT_EQ(r.y2, c.expected.y2);
    }
}

TEST(PictureFit, UpscaleFactorsAndFirstWindow) {
    int fx = 0, fy = 0;
    upscale_factors(Rect{0, 0, 319, 239}, &fx, &fy);
    EXPECT_EQ(fx, 1);
    EXPECT_EQ(fy, 2);  // 240 rows from 200: enlarged twice, then shrunk
    upscale_factors(Rect{240, 0, 1679, 1079}, &fx, &fy);
    EXPECT_EQ(fx, 5);
    EXPECT_EQ(fy, 6);
    int w = 0, h = 0;
    first_window_size(1920, 1080, &w, &h);  // 80 %: 1536x864, so three times 320x240
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 720);
    first_window_size(100, 100, &w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
}

TEST(PictureFit, OutputPixelsToDriverCoordinatesClamped) {
    const Rect picture{100, 0, 739, 479};  // 640x480 with bars at the sides
    struct Case {
        long ox, oy;
        int dx, dy;
    } cases[] = {
        {100, 0, 0, 0}, {739, 479, 639, 199},   {420, 240, 320, 100},
        {0, -5, 0, 0},  {5000, 5000, 639, 199},
    };
    for (const Case& c : cases) {
        int dx = -1, dy = -1;
        output_to_driver(picture, c.ox, c.oy, &dx, &dy);
        EXPECT_EQ(dx, c.dx) << c.ox << "," << c.oy;
        EXPECT_EQ(dy, c.dy) << c.ox << "," << c.oy;
    }
}

TEST(Palette, SixBitsSpreadToEightAtBothEnds) {
    EXPECT_EQ(dac_to_8bit(0), 0);
    EXPECT_EQ(dac_to_8bit(63), 255);
    EXPECT_EQ(dac_to_8bit(1), 4);
    EXPECT_EQ(dac_to_8bit(32), 130);
    EXPECT_EQ(dac_to_8bit(0x40), 0);  // the DAC ignored the two high bits
    EXPECT_EQ(dac_to_8bit(0xFF), 255);
    std::vector<uint8_t> rgb(768, 0);
    rgb[3] = 63;
    rgb[4] = 0;
    rgb[5] = 32;
    rgb[767] = 63;
    uint32_t argb[256];
    expand_palette(rgb.data(), argb);
    EXPECT_EQ(argb[0], 0xFF000000u);
    EXPECT_EQ(argb[1], 0xFFFF0082u);
    EXPECT_EQ(argb[255], 0xFF0000FFu);
}

TEST(Pointer, DrawsTheArrowAndClipsAtTheEdges) {
    constexpr uint32_t BACK = 0x11, OUTLINE = 0x22, FILL = 0x33;
    std::vector<uint32_t> frame(SCREEN_BYTES, BACK);
    draw_pointer(frame.data(), 10, 20, OUTLINE, FILL);
    auto at = [&](int x, int y) { return frame[static_cast<size_t>(y * SCREEN_WIDTH + x)]; };
    EXPECT_EQ(at(10, 20), OUTLINE);  // the tip
    EXPECT_EQ(at(11, 22), FILL);
    EXPECT_EQ(at(13, 32), BACK);  // the gap beside the tail
    EXPECT_EQ(at(11, 20), BACK);
    int drawn = 0;
    for (uint32_t p : frame)
        drawn += p != BACK;
    EXPECT_EQ(drawn, 96);

    std::vector<uint32_t> corner(SCREEN_BYTES, BACK);
    draw_pointer(corner.data(), SCREEN_WIDTH - 2, SCREEN_HEIGHT - 10, OUTLINE, FILL);
    auto c = [&](int x, int y) { return corner[static_cast<size_t>(y * SCREEN_WIDTH + x)]; };
    EXPECT_EQ(c(SCREEN_WIDTH - 2, SCREEN_HEIGHT - 10), OUTLINE);
    EXPECT_EQ(c(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1), FILL);  // row 9, column 1
    int corner_drawn = 0;
    for (uint32_t p : corner)
        corner_drawn += p != BACK;
    EXPECT_EQ(corner_drawn, 19);  // two columns of ten rows, less the gap of row 0
}

// The frame: each pixel through the palette, the pointer's tip under the driver's
// coordinates (two across a pixel), and what makes it out of date.
TEST(Frame, PixelsThroughThePaletteAndThePointerOnTop) {
    auto frame = std::make_unique<Frame>();
    std::vector<uint8_t> screen(SCREEN_BYTES, 1);
    screen[5] = 2;
    uint8_t palette[768] = {};
    palette[3 * 1 + 2] = 63;  // colour 1 blue
    palette[3 * 2] = 32;      // colour 2 a half red
    frame_set_palette(frame.get(), palette);
    compose_frame(frame.get(), screen.data(), false, 200, 50);
    EXPECT_EQ(frame->rgb[0], 0xFF0000FFu);
    EXPECT_EQ(frame->rgb[5], 0xFF820000u);
    EXPECT_EQ(frame->rgb[50 * SCREEN_WIDTH + 100], 0xFF0000FFu);  // no pointer
    compose_frame(frame.get(), screen.data(), true, 200, 50);
    EXPECT_EQ(frame->rgb[50 * SCREEN_WIDTH + 100], 0xFF000000u);  // its tip
    EXPECT_EQ(frame->rgb[53 * SCREEN_WIDTH + 101], 0xFFFFFFFFu);  // inside
    EXPECT_EQ(frame->rgb[50 * SCREEN_WIDTH + 99], 0xFF0000FFu);   // beside it
    EXPECT_EQ(frame->rgb[60 * SCREEN_WIDTH + 200], 0xFF0000FFu);  // far from it
}

TEST(Frame, OutOfDateWhenTheScreenThePaletteOrThePointerChanged) {
    struct Case {
        const char* what;
        int changed_byte;  // -1: none
        bool new_palette;
        bool shown_before, shown_now;
        int x_now, y_now;  // the pointer was at 200, 50
        bool out_of_date;
    } cases[] = {
        {"nothing", -1, false, true, true, 200, 50, false},
        {"a pixel", SCREEN_BYTES - 1, false, true, true, 200, 50, true},
        {"the palette", -1, true, false, false, 200, 50, true},
        {"the pointer shown", -1, false, false, true, 200, 50, true},
        {"the pointer hidden", -1, false, true, false, 200, 50, true},
        {"the pointer moved", -1, false, true, true, 201, 50, true},
        {"the pointer moved down", -1, false, true, true, 200, 51, true},
        {"a hidden pointer moved", -1, false, false, false, 10, 10, false},
    };
    uint8_t palette[768] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = std::make_unique<Frame>();
        std::vector<uint8_t> screen(SCREEN_BYTES, 7);
        EXPECT_TRUE(frame_out_of_date(*frame, screen.data(), false, 0, 0));  // never made
        frame_set_palette(frame.get(), palette);
        compose_frame(frame.get(), screen.data(), c.shown_before, 200, 50);
        if (c.changed_byte >= 0) screen[c.changed_byte] = 8;
        if (c.new_palette) frame_set_palette(frame.get(), palette);
        EXPECT_EQ(frame_out_of_date(*frame, screen.data(), c.shown_now, c.x_now, c.y_now),
                  c.out_of_date);
    }
}

// The key buffer: bytes in the order typed, a key whole or not at all once it is full.
TEST(InputQueue, KeysInOrderAndAFullBufferLosesWholeKeys) {
    InputQueue q;
    EXPECT_EQ(queue_key_waiting(q), 0);
    EXPECT_EQ(queue_read_key_byte(&q), 0);
    const uint8_t arrow[2] = {0, 72};
    const uint8_t a = 'a';
    EXPECT_EQ(queue_key_bytes(&q, &a, 0), 0);
    EXPECT_EQ(queue_key_bytes(&q, arrow, 2), 1);
    EXPECT_EQ(queue_key_bytes(&q, &a, 1), 1);
    EXPECT_EQ(queue_key_waiting(q), 1);
    EXPECT_EQ(queue_read_key_byte(&q), 0);
    EXPECT_EQ(queue_read_key_byte(&q), 72);
    EXPECT_EQ(queue_read_key_byte(&q), 'a');
    EXPECT_EQ(queue_key_waiting(q), 0);

    for (size_t i = 0; i + 1 < KEY_BUFFER_LIMIT; ++i)
        ASSERT_EQ(queue_key_bytes(&q, &a, 1), 1) << i;
    EXPECT_EQ(queue_key_bytes(&q, arrow, 2), 0);  // one byte left: not half a key
    EXPECT_EQ(q.keys.size(), KEY_BUFFER_LIMIT - 1);
    EXPECT_EQ(queue_key_bytes(&q, &a, 1), 1);
    EXPECT_EQ(queue_key_bytes(&q, &a, 1), 0);
    EXPECT_EQ(q.keys.size(), KEY_BUFFER_LIMIT);
    queue_read_key_byte(&q);
    EXPECT_EQ(queue_key_bytes(&q, &a, 1), 1);  // room again once one is read
}

// The mouse: the middle of the screen at first; a poll reports each button change in turn
// (so a quick click is a press, then a release), and then the mouse as it is.
TEST(InputQueue, EachButtonChangeIsReportedByOnePoll) {
    InputQueue q;
    MouseSample s = queue_mouse_poll(&q);
    EXPECT_EQ(s.x, 320);
    EXPECT_EQ(s.y, 100);
    EXPECT_EQ(s.buttons, 0);
    q.mouse.x = 10;
    q.mouse.y = 20;
    queue_mouse_buttons(&q, MOUSE_LEFT_BUTTON);
    q.mouse.x = 30;
    queue_mouse_buttons(&q, 0);
    q.mouse.y = 40;  // moved after the release
    struct Expected {
        int x, y, buttons;
    } polls[] = {{10, 20, MOUSE_LEFT_BUTTON}, {30, 20, 0}, {30, 40, 0}, {30, 40, 0}};
    for (const Expected& e : polls) {
        s = queue_mouse_poll(&q);
        EXPECT_EQ(s.x, e.x);
        EXPECT_EQ(s.y, e.y);
        EXPECT_EQ(s.buttons, e.buttons);
    }
    queue_mouse_buttons(&q, MOUSE_RIGHT_BUTTON);
    queue_mouse_buttons(&q, 0);
    queue_mouse_discard(&q);
    EXPECT_TRUE(q.mouse_changes.empty());
    EXPECT_EQ(queue_mouse_poll(&q).buttons, 0);  // the mouse now: released
    const uint8_t a = 'a';
    queue_key_bytes(&q, &a, 1);
    queue_mouse_buttons(&q, MOUSE_LEFT_BUTTON);
    queue_clear(&q);
    EXPECT_EQ(queue_key_waiting(q), 0);
    EXPECT_TRUE(q.mouse_changes.empty());
    EXPECT_EQ(q.mouse.x, 30);  // the mouse stays where it is
    EXPECT_EQ(q.mouse.buttons, MOUSE_LEFT_BUTTON);
}

// A key's bytes as DOS read them: its character, or 0 and its scan code; Shift takes the
// shifted scan code only where the key has one.
TEST(DosKeyboard, BytesOfAKeyWithAndWithoutItsModifiers) {
    struct Case {
        const char* what;
        int (*make)(uint8_t out[2]);
        int count;
        uint8_t first, second;
    };
    const Case cases[] = {
        {"Enter", [](uint8_t o[2]) { return dos_key_bytes(DOS_ENTER, 0, 0, false, o); }, 1,
         DOS_ENTER, 0},
        {"Shift+Enter stays Enter",
         [](uint8_t o[2]) { return dos_key_bytes(DOS_ENTER, 0, 0, true, o); }, 1, DOS_ENTER, 0},
        {"Tab", [](uint8_t o[2]) { return dos_key_bytes(DOS_TAB, 0, 15, false, o); }, 1, DOS_TAB,
         0},
        {"Shift+Tab", [](uint8_t o[2]) { return dos_key_bytes(DOS_TAB, 0, 15, true, o); }, 2, 0,
         15},
        {"an arrow", [](uint8_t o[2]) { return dos_key_bytes(0, 72, 0, false, o); }, 2, 0, 72},
        {"Shift+arrow", [](uint8_t o[2]) { return dos_key_bytes(0, 72, 0, true, o); }, 2, 0, 72},
        {"Alt+A", [](uint8_t o[2]) { return dos_alt_letter(0, o); }, 2, 0, 30},
        {"Alt+Z", [](uint8_t o[2]) { return dos_alt_letter(25, o); }, 2, 0, SCAN_ALT_LETTER[25]},
        {"Ctrl+A", [](uint8_t o[2]) { return dos_ctrl_letter(0, o); }, 1, 1, 0},
        {"Ctrl+Z", [](uint8_t o[2]) { return dos_ctrl_letter(25, o); }, 1, 26, 0},
        {"Alt+1", [](uint8_t o[2]) { return dos_alt_digit(0, o); }, 2, 0, SCAN_ALT_1},
        {"Alt+0", [](uint8_t o[2]) { return dos_alt_digit(9, o); }, 2, 0, SCAN_ALT_1 + 9},
    };
    for (const Case& c : cases) {
        uint8_t out[2] = {0xEE, 0xEE};
        ASSERT_EQ(c.make(out), c.count) << c.what;
        EXPECT_EQ(out[0], c.first) << c.what;
        if (c.count == 2) {
            EXPECT_EQ(out[1], c.second) << c.what;
        }
    }
}

TEST(WindowMemoryText, RoundTrip) {
    WindowMemory m;
    m.x = -40;
    m.y = 32768;
    m.width = 320;
    m.height = 240;
    m.fullscreen = true;
    WindowMemory back;
    ASSERT_EQ(parse_window_memory(format_window_memory(m), &back), 0) << format_window_memory(m);
    EXPECT_EQ(back.x, -40);
    EXPECT_EQ(back.y, 32768);
    EXPECT_EQ(back.width, 320);
    EXPECT_EQ(back.height, 240);
    EXPECT_TRUE(back.fullscreen);
}

TEST(WindowMemoryText, GoodBadAndShortFiles) {
    const std::string good = "x 10\ny 20\nwidth 800\nheight 600\nfullscreen 0\n";
    struct Case {
        std::string text;
        int result;
    } cases[] = {
        {good, 0},
        {"# kept by hand\n\nfullscreen 1\r\nheight 600\t\nwidth 800\ny 20\nx 10", 0},
        {"", -1},                                                   // empty
        {"x 10\ny 20\nwidth 800\n", -1},                            // short
        {"x 10\ny 20\nwidth 800\nheight 600\nfullscreen", -1},      // cut in a line
        {"x 10\ny 20\nwidth 319\nheight 600\nfullscreen 0\n", -1},  // narrower than the picture
        {"x 10\ny 20\nwidth 800\nheight 239\nfullscreen 0\n", -1},
        {"x 10\ny 20\nwidth 800\nheight 600\nfullscreen 2\n", -1},
        {"x 32769\ny 20\nwidth 800\nheight 600\nfullscreen 0\n", -1},
        {"x 1O\ny 20\nwidth 800\nheight 600\nfullscreen 0\n", -1},  // not a number
        {good + "colour 3\n", -1},                                  // not ours
        {good + "# " + std::string(253, 'a') + "\n", -1},           // a line too long
        {good + "# " + std::string(252, 'a') + "\n", 0},            // the longest line
        {std::string(60, '\n') + good, -1},                         // too many lines
        {std::string("x 10\0", 5) + "\ny 20\nwidth 800\nheight 600\nfullscreen 0\n", -1},
        {std::string(59, '\n') + good, 0},
    };
    for (const Case& c : cases) {
        WindowMemory m;
        m.x = 7;
        EXPECT_EQ(parse_window_memory(c.text, &m), c.result) << c.text;
        EXPECT_EQ(m.x, c.result == 0 ? 10 : 7) << c.text;  // a damaged file changes nothing
    }
}

TEST(PrinterStatus, TheBiosBitsForEachAnswer) {
    struct Case {
        PrinterAnswer answer;
        int start, status;
    } cases[] = {
        {PRINTER_ANSWER_READY, PRINTER_SELECTED, PRINTER_NOT_BUSY | PRINTER_SELECTED},
        {PRINTER_ANSWER_NOT_READY, PRINTER_SELECTED, PRINTER_SELECTED},
        {PRINTER_ANSWER_NONE, PRINTER_ACKNOWLEDGE, PRINTER_IO_ERROR},
        {PRINTER_ANSWER_NO_RESPONSE, PRINTER_ACKNOWLEDGE | PRINTER_TIMED_OUT,
         PRINTER_IO_ERROR | PRINTER_TIMED_OUT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printer_start_byte(c.answer), c.start) << c.answer;
        EXPECT_EQ(printer_status_byte(c.answer), c.status) << c.answer;
    }
}

}  // namespace
