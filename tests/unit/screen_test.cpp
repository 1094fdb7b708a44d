// SPDX-License-Identifier: GPL-3.0-or-later
// The screen buffer, the palette and PAN pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

// Builds PAN pictures in memory and checks how they load into a page and the palette, then how
// rectangles are filled and buffers shown. A picture is a palette followed by the pixels, and a
// smaller length cuts it off at the end. The fixture makes a temporary folder the current
// directory, so tests write a picture there and load it by bare name. Palette changes are observed
// through the scripted host, and the pointer test runs inside a scripted scenario.
std::string pan_bytes(uint8_t palette_value, uint8_t pixel_value, size_t length = PAN_BYTES) {
    std::string s(PALETTE_BYTES, static_cast<char>(palette_value));
    s += std::string(SCREEN_BYTES, static_cast<char>(pixel_value));
    s.resize(length);
    return s;
}

class Screen : public ::testing::Test {
  protected:
    TempFolder dir;
    std::string old_dir;
    // 0xAA is a pixel value that none of the pictures use, so a byte still holding it was not
    // written.
    std::vector<uint8_t> page = std::vector<uint8_t>(SCREEN_BYTES, 0xAA);
    void SetUp() override {
        old_dir = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
        uint8_t zero[768] = {};
        // The palette lives outside the fixture, so it is cleared here or one test's colours would
        // reach the next.
        set_palette(zero);
    }
    // This runs before the members are destroyed, so the folder is no longer the current directory
    // when dir goes away.
    void TearDown() override { std::filesystem::current_path(old_dir); }
};

TEST_F(Screen, MissingPictureChangesNothing) {
    EXPECT_EQ(load_pan("none.pan", 1, page.data()), -1);
    EXPECT_EQ(page, std::vector<uint8_t>(SCREEN_BYTES, 0xAA));
    EXPECT_EQ(scripted_palette()[0], 0);
}

TEST_F(Screen, PictureWithPaletteFlag) {
    dir.write("PIC.PAN", pan_bytes(33, 7));
    // The file is PIC.PAN and the request Pic.pan: names match whatever their case.
    EXPECT_EQ(load_pan("Pic.pan", 1, page.data()), 0);
    EXPECT_EQ(page, std::vector<uint8_t>(SCREEN_BYTES, 7));
    EXPECT_EQ(scripted_palette()[0], 33);
    EXPECT_EQ(scripted_palette()[767], 33);
}

TEST_F(Screen, PictureWithoutPaletteFlagKeepsThePalette) {
    dir.write("a.pan", pan_bytes(20, 1));
    dir.write("b.pan", pan_bytes(50, 2));
    load_pan("a.pan", 1, page.data());
    EXPECT_EQ(load_pan("b.pan", 0, page.data()), 0);
    EXPECT_EQ(page[100], 2);
    EXPECT_EQ(scripted_palette()[5], 20);
}

TEST_F(Screen, ShortPictureLeavesTheRestAsItWas) {
    // The file holds the whole palette and 1000 pixels, so only page[0] to page[999] may change.
    dir.write("short.pan", pan_bytes(40, 9, PALETTE_BYTES + 1000));
    // Flag 0 keeps the 40s out of the palette, which is therefore still all zero when the tiny
    // picture is loaded.
    EXPECT_EQ(load_pan("short.pan", 0, page.data()), 0);
    EXPECT_EQ(page[999], 9);
    EXPECT_EQ(page[1000], 0xAA);
    EXPECT_EQ(page[SCREEN_BYTES - 1], 0xAA);

    dir.write("tiny.pan", std::string(10, '\x05'));  // not even a whole palette
    EXPECT_EQ(load_pan("tiny.pan", 1, page.data()), 0);
    EXPECT_EQ(scripted_palette()[9], 5);
    EXPECT_EQ(scripted_palette()[10], 0);  // the rest of the table stays zero
    // All ten bytes belong to the palette, so the pixel from the earlier picture stays.
    EXPECT_EQ(page[0], 9);
}

TEST_F(Screen, FillRectOnePixelAndEmptyRectangles) {
    std::vector<uint8_t> img(SCREEN_BYTES, 0);
    // Both corners are inside the rectangle, so equal corners fill one pixel, at 20 * 320 + 10 =
    // 6410.
    fill_rect(10, 20, 10, 20, 200, img.data());
    EXPECT_EQ(img[20 * 320 + 10], 200);
    EXPECT_EQ(std::count(img.begin(), img.end(), 200), 1);
    fill_rect(10, 30, 20, 29, 201, img.data());  // y2 < y1
    fill_rect(21, 30, 20, 40, 201, img.data());  // x2 < x1
    EXPECT_EQ(std::count(img.begin(), img.end(), 201), 0);
    fill_rect(0, 0, 319, 199, 202, img.data());
    EXPECT_EQ(std::count(img.begin(), img.end(), 202), SCREEN_BYTES);
    // Clipping leaves x from 0 to 319 and y from 190 to 199: ten rows of 320 pixels.
    fill_rect(-5, 190, 400, 260, 203, img.data());  // clipped, never outside the image
    EXPECT_EQ(std::count(img.begin(), img.end(), 203), 320 * 10);
}

TEST_F(Screen, ShowBufferLeavesThePointerAsItFoundIt) {
    RunResult r = run_scenario(Script(), dir.path, [] {
        static uint8_t src[SCREEN_BYTES];
        static uint8_t dst[SCREEN_BYTES];
        std::memset(src, 4, sizeof src);
        int16_t status, buttons;
        mouse_reset(&status, &buttons);
        // The first copy runs with the pointer hidden after the reset, the second after
        // mouse_show. Each report must give the state from before its copy.
        show_buffer(dst, src);
        scripted_report("hidden", cursor_visible);
        mouse_show();
        show_buffer(dst, src);
        scripted_report("shown", cursor_visible);
        scripted_report("copied", dst[SCREEN_BYTES - 1]);
    });
    // Reports come back as text, so the numbers are compared as strings.
    EXPECT_EQ(r.report("hidden"), "0");
    EXPECT_EQ(r.report("shown"), "1");
    EXPECT_EQ(r.report("copied"), "4");
}

}  // namespace
