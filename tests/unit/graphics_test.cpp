// SPDX-License-Identifier: GPL-3.0-or-later
// Our graphics library: drawing into the framebuffer, saved blocks and fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "graphics/font_chr.h"
#include "graphics/graphics.h"
#include "support/chr_fixture.h"
#include "support/test_folder.h"

namespace {

// Coordinates are not checked: px(320, 0) would read the pixel at (0, 1). The result is an int so
// that a failure prints a number and not a character.
int px(int x, int y) {
    return vga_memory[y * SCREEN_WIDTH + x];
}

// Scans the whole framebuffer, so an exact count also exposes stray pixels that checks of single
// points would miss.
int count_colour(int colour) {
    int n = 0;
    for (uint8_t v : vga_memory)
        n += v == colour;
    return n;
}

class Graphics : public ::testing::Test {
  protected:
    // The framebuffer, text style and last error are global and outlive a test. Reading
    // graphresult() clears an error left pending, which a later check could otherwise take for its
    // own.
    void SetUp() override {
        std::memset(vga_memory, 0, sizeof vga_memory);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        graphresult();
    }
};

TEST_F(Graphics, LinesIncludeBothEndsInEveryDirection) {
    struct Case {
        int x1, y1, x2, y2, pixels;
    } cases[] = {
        {10, 10, 20, 10, 11},  // row
        {20, 12, 10, 12, 11},  // row drawn right to left
        {5, 5, 5, 15, 11},     // column
        {0, 0, 9, 9, 10},      // diagonal
        {30, 30, 30, 30, 1},   // a point
    };
    for (const Case& c : cases) {
        std::memset(vga_memory, 0, sizeof vga_memory);
        setcolor(7);
        line(c.x1, c.y1, c.x2, c.y2);
        // A line has one pixel per step along its longer axis, plus one: 10 to 20 gives 11, and
        // the diagonal 0 to 9 gives 10.
        EXPECT_EQ(count_colour(7), c.pixels) << c.x1 << "," << c.y1;
        EXPECT_EQ(px(c.x1, c.y1), 7);
        EXPECT_EQ(px(c.x2, c.y2), 7);
    }
}

TEST_F(Graphics, DrawingOffTheScreenIsClipped) {
    setcolor(9);
    line(-50, 100, 400, 100);
    line(160, -30, 160, 260);
    line(-1000, -1000, 1000, 1000);
    // Without clipping, the plain offset y * 320 + x would put (320, 0) at (0, 1) and (-1, 5) at
    // (319, 4), both off the three lines, so the count below would rise. (0, 200) would land just
    // past the buffer.
    putpixel(320, 0, 9);
    putpixel(-1, 5, 9);
    putpixel(0, 200, 9);
    EXPECT_EQ(px(0, 100), 9);
    EXPECT_EQ(px(319, 100), 9);
    EXPECT_EQ(px(160, 0), 9);
    EXPECT_EQ(px(160, 199), 9);
    EXPECT_EQ(px(199, 199), 9);
    // The row has 320 pixels. The column adds 200 less the crossing at (160, 100), and the
    // diagonal adds 200 less its crossings at (100, 100) and (160, 160): 717 in all.
    EXPECT_EQ(count_colour(9), 320 + 200 - 1 + 200 - 2);
}

TEST_F(Graphics, GetImageAndPutImageRoundTrip) {
    // Neighbouring pixels differ by 7 and neighbouring rows by 192 (320 * 7 modulo 256), so a
    // block put back one column or row off cannot match.
    for (int i = 0; i < SCREEN_BYTES; ++i)
        vga_memory[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> saved(SCREEN_BYTES);
    std::memcpy(saved.data(), vga_memory, SCREEN_BYTES);

    unsigned size = imagesize(10, 20, 140, 34);
    // Four header bytes, then one byte a pixel. Both corners are included: 140 - 10 + 1 = 131
    // columns and 34 - 20 + 1 = 15 rows.
    EXPECT_EQ(size, 4u + 131u * 15u);
    std::vector<uint8_t> block(size);
    getimage(10, 20, 140, 34, block.data());
    // The header holds the width and height less one, low byte first.
    EXPECT_EQ(block[0] | (block[1] << 8), 130);
    EXPECT_EQ(block[2] | (block[3] << 8), 14);

    std::memset(vga_memory, 0, sizeof vga_memory);
    putimage(10, 20, block.data(), COPY_PUT);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            bool inside = x >= 10 && x <= 140 && y >= 20 && y <= 34;
            // ASSERT stops at the first wrong pixel; EXPECT could report up to 64000 of them.
            ASSERT_EQ(px(x, y), inside ? saved[y * 320 + x] : 0) << x << "," << y;
        }
    }
}

TEST_F(Graphics, PutImagePartlyOffTheScreenIsClipped) {
    std::vector<uint8_t> block(imagesize(0, 0, 19, 19));
    for (int i = 0; i < SCREEN_BYTES; ++i)
        vga_memory[i] = 5;
    getimage(0, 0, 19, 19, block.data());
    std::memset(vga_memory, 0, sizeof vga_memory);
    putimage(310, 190, block.data(), COPY_PUT);
    putimage(-10, -10, block.data(), COPY_PUT);
    // Each 20x20 block keeps a 10x10 corner on the screen, and the two corners do not overlap.
    EXPECT_EQ(count_colour(5), 100 + 100);
    EXPECT_EQ(px(319, 199), 5);
    EXPECT_EQ(px(9, 9), 5);
    EXPECT_EQ(px(10, 10), 0);
}

TEST_F(Graphics, BitmapFontIsEightPixelsACharacter) {
    // Size 0 measures as 8 pixels a character here: 7 letters give 56.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    EXPECT_EQ(textwidth("Noctila"), 56);
    EXPECT_EQ(textwidth("\nAB"), 16);  // a control character draws nothing and takes no room
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(textwidth("AB"), 32);

    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(COLOUR_TEXT);
    outtextxy(100, 50, "I");
    int lit = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (px(x, y) == 0) continue;
            ++lit;
            EXPECT_TRUE(x >= 100 && x < 108 && y >= 50 && y < 58) << x << "," << y;
        }
    }
    EXPECT_GT(lit, 8);
}

TEST_F(Graphics, BitmapFontHasEveryLetterTheProgramShows) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    // The literal holds one CP437 byte per letter, so the loop below can step through it a char at
    // a time.
    const char* letters = "áéíóúüñÑ¿º"_cp437;
    for (const char* p = letters; *p; ++p) {
        std::memset(vga_memory, 0, sizeof vga_memory);
        char one[2] = {*p, 0};
        setcolor(COLOUR_TEXT);
        outtextxy(0, 0, one);
        EXPECT_GT(count_colour(COLOUR_TEXT), 4) << static_cast<int>(static_cast<uint8_t>(*p));
    }
    // Drawn in the colour the loop above set last. The space is drawn too, but is not expected to
    // light anything.
    for (int c = 32; c < 127; ++c) {
        std::memset(vga_memory, 0, sizeof vga_memory);
        char one[2] = {static_cast<char>(c), 0};
        outtextxy(0, 0, one);
        if (c != ' ') {
            EXPECT_GT(count_colour(COLOUR_TEXT), 0) << c;
        }
    }
}

TEST_F(Graphics, StrokedFontDrawsAtItsSizeFromTheCapitalLine) {
    TempFolder dir;
    dir.write("TEST.CHR", simple_chr_fixture());
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    int font = installuserfont("test.chr");  // found in any letter case
    // Restored before the ASSERT, which would otherwise leave the test early with the process
    // still in the temporary folder.
    std::filesystem::current_path(old);
    ASSERT_GE(font, 0);
    EXPECT_EQ(graphresult(), GR_OK);

    // Size 4 draws the font's units one to one, so the fixture's 7-unit height is 7 pixels; size 8
    // below doubles it to 14.
    settextstyle(font, HORIZ_DIR, 4);
    EXPECT_EQ(textwidth("AB"), 11);
    EXPECT_EQ(textwidth("AzB"), 11);  // 'z' is outside the font: no width
    setcolor(3);
    outtextxy(50, 40, "A");
    // 'A' is an L: up 7 from the baseline, which lies 7 below the top.
    EXPECT_EQ(px(50, 40), 3);
    EXPECT_EQ(px(50, 47), 3);
    EXPECT_EQ(px(54, 47), 3);
    EXPECT_EQ(px(55, 47), 0);
    // The upright covers rows 40 to 47, 8 pixels; the foot adds 4, since the corner at (50, 47) is
    // shared.
    EXPECT_EQ(count_colour(3), 8 + 4);

    std::memset(vga_memory, 0, sizeof vga_memory);
    settextstyle(font, HORIZ_DIR, 8);  // twice the size
    EXPECT_EQ(textwidth("AB"), 22);
    outtextxy(50, 40, "A");
    EXPECT_EQ(px(50, 40), 3);
    EXPECT_EQ(px(50, 54), 3);
    EXPECT_EQ(px(58, 54), 3);

    std::memset(vga_memory, 0, sizeof vga_memory);
    settextstyle(font, HORIZ_DIR, 4);
    outtextxy(10, 10, "B");  // the scan mark between strokes is skipped
    EXPECT_EQ(px(10, 17), 3);
    EXPECT_EQ(px(13, 14), 3);
    EXPECT_EQ(px(10, 14), 3);
    EXPECT_EQ(count_colour(3), 12);
}

TEST(StrokedFont, DamagedFilesAreRefusedOrDrawNothing) {
    std::string good = simple_chr_fixture();
    // Each case breaks one part of a good file. The width table cut keeps the 16 header bytes at
    // 0x80, two 2-byte stroke offsets and a single width.
    struct Case {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"empty", ""},
        {"bad signature", "PX" + good.substr(2)},
        {"no end of description", "PK\x08\x08" + std::string(300, 'a')},
        {"cut in the header", good.substr(0, 0x85)},
        {"cut in the width table", good.substr(0, 0x80 + 16 + 4 + 1)},
        {"no '+'", good.substr(0, 0x80) + "-" + good.substr(0x81)},
    };
    for (const Case& c : refused) {
        StrokeFont font;
        const uint8_t* p = reinterpret_cast<const uint8_t*>(c.bytes.data());
        EXPECT_EQ(chr_parse(p, c.bytes.size(), &font), -1) << c.what;
    }

    // Stroke offsets pointing past the end, and strokes cut short: what lies in the file
    // is drawn, nothing beyond it is read.
    std::string bad_offset = good;
    // Overwrites the first stroke offset, that of 'A', with 0xFFF0, low byte first. The file still
    // parses, 'A' yields no strokes and 'B' keeps its 5.
    bad_offset[0x80 + 16] = static_cast<char>(0xF0);
    bad_offset[0x80 + 17] = static_cast<char>(0xFF);
    StrokeFont font;
    ASSERT_EQ(
        chr_parse(reinterpret_cast<const uint8_t*>(bad_offset.data()), bad_offset.size(), &font),
        0);
    Stroke strokes[16];
    EXPECT_EQ(chr_char_strokes(font, 'A', strokes, 16), 0);
    EXPECT_EQ(chr_char_strokes(font, 'B', strokes, 16), 5);

    // Only stroke data is lost from the end, so parsing still succeeds and 'B' comes out shorter.
    std::string cut = good.substr(0, good.size() - 5);
    ASSERT_EQ(chr_parse(reinterpret_cast<const uint8_t*>(cut.data()), cut.size(), &font), 0);
    EXPECT_LT(chr_char_strokes(font, 'B', strokes, 16), 5);
    // Character 200 is outside the font: no strokes and no width, rather than a read beyond the
    // tables.
    EXPECT_EQ(chr_char_strokes(font, 200, strokes, 16), 0);
    EXPECT_EQ(chr_char_width(font, 200), 0);
}

TEST_F(Graphics, InstallingAMissingOrDamagedFontReportsFailure) {
    TempFolder dir;
    dir.write("bad.chr", "PK\x08\x08garbage");
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    int missing = installuserfont("none.chr");
    // Read straight after each install, because graphresult() holds only the latest error and the
    // second install would replace the first one's.
    int r1 = graphresult();
    int damaged = installuserfont("bad.chr");
    int r2 = graphresult();
    std::filesystem::current_path(old);
    EXPECT_LT(missing, 0);
    EXPECT_EQ(r1, GR_FONT_NOT_FOUND);
    EXPECT_LT(damaged, 0);
    EXPECT_EQ(r2, GR_INVALID_FONT);
    // The negative number from a failed install must raise an error here too, not pass as a font.
    settextstyle(damaged, HORIZ_DIR, 4);
    EXPECT_NE(graphresult(), GR_OK);
}

}  // namespace
