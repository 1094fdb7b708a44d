// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing primitives, pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "graphics/graphics.h"
#include "support/chr_fixture.h"
#include "support/test_folder.h"
#include "toolkit/draw.h"
#include "toolkit/screen.h"

namespace {

// Draws through the toolkit into screen memory and reads single pixels back to check text
// centring, shadows, panels, arrow buttons, dot rows and the attribute headings. The Draw tests
// use a small font of known widths, loaded once for the suite, and each starts from a cleared
// screen in colour 7. The Headings tests have no fixture: they select the game's own font through
// use_screen_font and clear the screen themselves. Screen memory, font and colour are globals
// shared by the tests, so each one sets what it relies on before it draws.
int px(int x, int y) {
    return vga_memory[y * SCREEN_WIDTH + x];
}

class Draw : public ::testing::Test {
  protected:
    static int fixture_font;
    // GoogleTest runs this once, before the first Draw test, which is why the font number has to
    // be static.
    static void SetUpTestSuite() {
        TempFolder dir;
        dir.write("fix.chr", simple_chr_fixture());  // 'A' 6 wide, 'B' 5 wide
        std::string old = std::filesystem::current_path();
        // The font is named without a folder, so the working directory points at it during the
        // install. That directory belongs to the whole process and is put back straight after.
        std::filesystem::current_path(dir.path);
        fixture_font = installuserfont("fix.chr");
        std::filesystem::current_path(old);
    }
    void SetUp() override {
        video_memory = vga_memory;
        // The sizeof covers the whole screen only while vga_memory is declared as an array; with a
        // pointer it would clear just a few bytes.
        std::memset(vga_memory, 0, sizeof vga_memory);
        settextstyle(fixture_font, HORIZ_DIR, 4);
        // Tests that end by expecting colour 7 rely on this line to show that a primitive put the
        // colour back.
        setcolor(7);
    }
    // Leftmost column holding `colour`.
    static int leftmost(int colour) {
        // Columns form the outer loop, so the first hit is the leftmost one in whatever row it
        // lies. A colour that is nowhere on the screen gives -1.
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            for (int y = 0; y < SCREEN_HEIGHT; ++y) {
                if (px(x, y) == colour) return x;
            }
        }
        return -1;
    }
};
int Draw::fixture_font = 0;

const char* const WIDTH_100 = "AAAAAAAAAAAAAAABB";  // 15 * 6 + 2 * 5
// 51 * 6 + 3 * 5 = 321, one pixel more than the 320 the screen has.
const char* const WIDTH_321 = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABBB";

// An x of -1 asks for centring: (320 - 100) / 2 = 110. For the wide text (320 - 321) / 2 is -1 /
// 2, which C++ integer division makes 0. An x of 40 comes back as it is.
TEST_F(Draw, CentringRule) {
    // The positions below are worked out from these two widths, so a wrong width stops the test
    // here.
    ASSERT_EQ(textwidth(WIDTH_100), 100);
    ASSERT_EQ(textwidth(WIDTH_321), 321);
    EXPECT_EQ(centred_x(-1, WIDTH_100), 110);
    EXPECT_EQ(centred_x(-1, WIDTH_321), 0);  // truncated toward zero, not -1
    EXPECT_EQ(centred_x(40, WIDTH_100), 40);

    // The result is the number of characters printed, 15 + 2, not the width in pixels.
    EXPECT_EQ(print_at(-1, 50, "%s", WIDTH_100), 17);
    EXPECT_EQ(leftmost(7), 110);
    EXPECT_EQ(getcolor(), 7);  // print_at draws in the current colour and keeps it

    std::memset(vga_memory, 0, sizeof vga_memory);
    // Colour 3 is neither the text's 15 nor the shadow's 9, so finding it again at the end proves
    // it was restored.
    setcolor(3);
    shadow_text(-1, 50, WIDTH_100, 15, 9);
    EXPECT_EQ(leftmost(9), 111);  // the shadow, one pixel right and down
    EXPECT_EQ(leftmost(COLOUR_TEXT), 110);
    EXPECT_EQ(px(110, 50), COLOUR_TEXT);
    EXPECT_EQ(px(111, 58), 9);
    EXPECT_EQ(getcolor(), 3);
}

TEST_F(Draw, PrintAtFormatsLikePrintfWithinItsArea) {
    EXPECT_EQ(print_at(0, 0, "%d%s", 12, "AB"), 4);
    std::string long_text(300, 'A');
    // The count is that of the characters kept after the cut, where snprintf would report all 300.
    // One place of the area goes to the terminating null.
    EXPECT_EQ(print_at(0, 20, "%s", long_text.c_str()), PRINT_AREA - 1);
}

// The corners given are inclusive. The border lies on columns 120 and 150 and rows 110 and 123,
// and the face fills what is inside, columns 121 to 149 and rows 111 to 122.
TEST_F(Draw, PanelExample) {
    setcolor(5);
    draw_panel(120, 110, 150, 123, video_memory);
    for (int y = 111; y <= 122; ++y) {
        for (int x = 121; x <= 149; ++x) {
            // The four corner pixels of the face take an edge colour instead of 253 and are
            // checked on their own below.
            bool corner =
                (x == 121 && (y == 111 || y == 122)) || (x == 149 && (y == 111 || y == 122));
            if (!corner) {
                // An assertion ends the test at the first wrong pixel instead of reporting up to
                // 344 of them.
                ASSERT_EQ(px(x, y), 253) << x << "," << y;
            }
        }
    }
    // The straight edges stop two pixels short of the panel's corners at either end, hence 122 to
    // 148 and 112 to 121.
    for (int x = 122; x <= 148; ++x)
        EXPECT_EQ(px(x, 110), COLOUR_LIGHT_EDGE) << x;
    for (int y = 112; y <= 121; ++y)
        EXPECT_EQ(px(120, y), COLOUR_LIGHT_EDGE) << y;
    for (int x = 122; x <= 148; ++x)
        EXPECT_EQ(px(x, 123), COLOUR_DARK_EDGE) << x;
    for (int y = 112; y <= 121; ++y)
        EXPECT_EQ(px(150, y), COLOUR_DARK_EDGE) << y;
    // The light edge takes both left corners of the face and the dark edge both right ones.
    EXPECT_EQ(px(121, 111), COLOUR_LIGHT_EDGE);
    EXPECT_EQ(px(121, 122), COLOUR_LIGHT_EDGE);
    EXPECT_EQ(px(149, 111), COLOUR_DARK_EDGE);
    EXPECT_EQ(px(149, 122), COLOUR_DARK_EDGE);
    // The cut corners.
    EXPECT_EQ(px(120, 110), 0);
    // A cut removes three pixels, the corner itself and its neighbour on each side, which keep the
    // 0 of the cleared screen.
    EXPECT_EQ(px(121, 110), 0);
    EXPECT_EQ(px(120, 111), 0);
    EXPECT_EQ(px(150, 123), 0);
    EXPECT_EQ(px(149, 123), 0);
    EXPECT_EQ(px(150, 122), 0);
    EXPECT_EQ(getcolor(), 5);
}

// The arrow keeps fixed offsets from the button's top-left corner: the left one has its point at
// (3, 6), so at (13, 16) here. Each shadow pixel lies one right and one down of an arrow pixel, as
// (17, 14) does of (16, 13) and (21, 17) of (20, 16).
TEST_F(Draw, ArrowButtonsStandOnTheirShadow) {
    draw_left_arrow_button(10, 10, 24, 23);
    EXPECT_EQ(px(13, 16), COLOUR_TEXT);  // the point
    EXPECT_EQ(px(16, 13), COLOUR_TEXT);  // the widest column
    EXPECT_EQ(px(20, 16), COLOUR_TEXT);  // the shaft's end
    EXPECT_EQ(px(17, 14), 0);            // shadow column
    EXPECT_EQ(px(21, 17), 0);            // shadow under the shaft
    draw_right_arrow_button(40, 10, 54, 23);
    EXPECT_EQ(px(43, 16), COLOUR_TEXT);
    EXPECT_EQ(px(49, 16), COLOUR_TEXT);
    EXPECT_EQ(px(47, 13), COLOUR_TEXT);
    EXPECT_EQ(px(51, 17), 0);
    EXPECT_EQ(px(48, 20), 0);
    EXPECT_EQ(getcolor(), 7);
}

// Three of five places are filled, 6 pixels apart from x 100. A dot is a 3 by 3 square set one
// pixel in from its place's corner, so rows 41 to 43 for a y of 40.
TEST_F(Draw, DotsExample) {
    draw_dots(100, 40, 3, 5, 6, 255, 219);
    for (int p = 0; p < 5; ++p) {
        int X = 100 + p * 6;
        if (p < 3) {
            for (int r = 41; r <= 43; ++r) {
                for (int c = X + 1; c <= X + 3; ++c)
                    EXPECT_EQ(px(c, r), COLOUR_HIGHLIGHT) << p;
            }
        } else {
            // An empty dot lights its top-left pixel and its lower right 2x2 block; the L between
            // them stays dark.
            EXPECT_EQ(px(X + 1, 41), COLOUR_EMPTY_DOT);  // the lit top-left pixel
            EXPECT_EQ(px(X + 2, 41), 0);
            EXPECT_EQ(px(X + 3, 41), 0);
            EXPECT_EQ(px(X + 1, 42), 0);
            EXPECT_EQ(px(X + 1, 43), 0);
            EXPECT_EQ(px(X + 2, 42), COLOUR_EMPTY_DOT);  // the lit 2x2 block
            EXPECT_EQ(px(X + 3, 43), COLOUR_EMPTY_DOT);
        }
        // The columns on either side of the square must stay clear, or neighbouring dots would run
        // together.
        EXPECT_EQ(px(X, 42), 0);
        EXPECT_EQ(px(X + 4, 42), 0);
    }
    // Filled squares start at columns 101, 107, 113; empty ones at 119 and 125.
    EXPECT_EQ(px(101, 41), COLOUR_HIGHLIGHT);
    EXPECT_EQ(px(113, 41), COLOUR_HIGHLIGHT);
    EXPECT_EQ(px(119, 41), COLOUR_EMPTY_DOT);
    EXPECT_EQ(px(125, 41), COLOUR_EMPTY_DOT);
    EXPECT_EQ(getcolor(), 7);
}

// The count passed is the new one, and the look decides which place changes. Gaining up to 3 fills
// position 2, the third dot, at 100 + 2 * 6 + 1 = 113; falling to 3 empties position 3, at 100 + 3
// * 6 + 1 = 119.
TEST_F(Draw, DrawDotGainedAndLost) {
    draw_dots(100, 40, 0, 5, 6, 255, 219);
    draw_dot(100, 40, 6, 3, 255);  // gained: position 2
    EXPECT_EQ(px(113, 41), COLOUR_HIGHLIGHT);
    // The dots on both sides keep their empty look, so just one place was drawn and not the row up
    // to the count.
    EXPECT_EQ(px(107, 41), COLOUR_EMPTY_DOT);
    EXPECT_EQ(px(119, 41), COLOUR_EMPTY_DOT);
    draw_dots(100, 60, 5, 5, 6, 255, 219);
    draw_dot(100, 60, 6, 3, 219);  // lost: position 3 gets the empty look
    EXPECT_EQ(px(119, 61), COLOUR_EMPTY_DOT);
    // This pixel is lit in a filled dot and dark in an empty one, so the old dot was really
    // painted over.
    EXPECT_EQ(px(120, 61), 0);
    EXPECT_EQ(px(113, 61), COLOUR_HIGHLIGHT);
    EXPECT_EQ(px(125, 61), COLOUR_HIGHLIGHT);
    EXPECT_EQ(getcolor(), 7);
}

// The real screen font at the forms' size, drawing on the screen.
void use_screen_font() {
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(NOCTILA_GAME_DIR);
    int font = installuserfont("noctila.chr");
    std::filesystem::current_path(old);
    settextstyle(font, HORIZ_DIR, 4);
    video_memory = vga_memory;
}

TEST(Headings, TheGroupOfTheIndexIsHighlighted) {
    use_screen_font();  // the real one, for the three words
    // The indices 0, 4 and 8 each fall in a different group and must light the first, second and
    // third heading in turn.
    struct Case {
        int index;
        int colours[3];
    } cases[] = {{0, {COLOUR_HIGHLIGHT, COLOUR_TEXT, COLOUR_TEXT}},
                 {4, {COLOUR_TEXT, COLOUR_HIGHLIGHT, COLOUR_TEXT}},
                 {8, {COLOUR_TEXT, COLOUR_TEXT, COLOUR_HIGHLIGHT}}};
    const int ys[3] = {26, 74, 122};
    for (const Case& c : cases) {
        std::memset(vga_memory, 0, sizeof vga_memory);
        highlight_attribute_group(c.index);
        for (int g = 0; g < 3; ++g) {
            // Lit counts pixels in the colour expected for the heading, and other counts pixels in
            // a different colour that is not background. More than 20 lit shows the word is there;
            // a single other pixel fails the case.
            int lit = 0, other = 0;
            for (int y = ys[g]; y < ys[g] + 12; ++y) {
                for (int x = 100; x < 200; ++x) {
                    int v = vga_memory[y * 320 + x];
                    if (v == c.colours[g])
                        ++lit;
                    else if (v != 0)
                        ++other;
                }
            }
            EXPECT_GT(lit, 20) << "index " << c.index << " heading " << g;
            EXPECT_EQ(other, 0) << "index " << c.index << " heading " << g;
        }
        EXPECT_EQ(getcolor(), c.colours[2]);  // left at the colour of the last heading
    }
}

// Glyphs may start some pixels inside their cell, so the expected positions are measured, not
// written down. Each text is first drawn alone at its corner, then its first lit row and column
// are compared with those of the real headings.
TEST(Headings, EachStandsAtItsRowAndColumn) {
    use_screen_font();
    struct Heading {
        const char* text;
        int x, y;  // the text's top-left corner
    } headings[3] = {{"Físicos"_cp437, 114, 26}, {"Sociales", 112, 74}, {"Mentales", 112, 122}};
    // The first lit row and column in rows y - 20 .. y + 23, where no other heading reaches.
    auto first_lit = [](int y) {
        int row = -1, column = SCREEN_WIDTH;
        // The headings stand 48 rows apart and the window is 44 high, giving rows 6 to 49, 54 to
        // 97 and 102 to 145. These neither overlap nor leave the screen.
        for (int r = y - 20; r < y + 24; ++r) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                if (px(x, r) == 0) continue;
                // Rows are scanned from the top, so the first lit pixel fixes the row, while the
                // column needs the minimum over the whole window.
                if (row < 0) row = r;
                column = std::min(column, x);
            }
        }
        return std::pair<int, int>(row, column);
    };
    std::pair<int, int> expected[3];
    for (int g = 0; g < 3; ++g) {
        // Where the font puts the text's first lit pixel, drawn at its corner alone.
        std::memset(vga_memory, 0, sizeof vga_memory);
        setcolor(COLOUR_TEXT);
        outtextxy(headings[g].x, headings[g].y, headings[g].text);
        expected[g] = first_lit(headings[g].y);
        // If nothing was drawn, first_lit gives row -1 and the test stops here; otherwise two
        // blank screens would compare as equal.
        ASSERT_GE(expected[g].first, headings[g].y) << headings[g].text;
        ASSERT_GE(expected[g].second, headings[g].x) << headings[g].text;
    }
    std::memset(vga_memory, 0, sizeof vga_memory);
    // Any index in range would do, since first_lit looks at position and not at colour.
    highlight_attribute_group(4);
    for (int g = 0; g < 3; ++g) {
        std::pair<int, int> at = first_lit(headings[g].y);
        EXPECT_EQ(at.first, expected[g].first) << headings[g].text << ": first lit row";
        EXPECT_EQ(at.second, expected[g].second) << headings[g].text << ": first lit column";
    }
}

}  // namespace
