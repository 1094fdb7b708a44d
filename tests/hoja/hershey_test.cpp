// SPDX-License-Identifier: GPL-3.0-or-later
// The Hershey reader, on the records of a .jhf file: whole ones, continued ones and broken
// ones, which must refuse the file rather than be read past their end.
#include <gtest/gtest.h>

#include <sstream>

#include "hershey/hershey.h"

namespace {

int parse(const std::string& text, std::vector<HersheyGlyph>* glyphs) {
    std::istringstream in(text);
    return parse_hershey(in, glyphs);
}

TEST(Hershey, WholeAndContinuedRecordsAreGlyphs) {
    std::vector<HersheyGlyph> glyphs;
    // A space (bounds only), then a stroke with a pen-up, its pairs continued on a second line.
    ASSERT_EQ(parse(" 3699  1JZ\n 3714  5LXRFQG\r\n RRI\n", &glyphs), 0);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].left, 'J' - 'R');
    EXPECT_EQ(glyphs[0].right, 'Z' - 'R');
    EXPECT_TRUE(glyphs[0].strokes.empty());
    ASSERT_EQ(glyphs[1].strokes.size(), 2u);
    EXPECT_EQ(glyphs[1].strokes[0], (Polyline{{0, -12}, {-1, -11}}));
    EXPECT_EQ(glyphs[1].strokes[1], (Polyline{{0, -9}}));
}

TEST(Hershey, ARecordWithoutItsBoundsRefusesTheFile) {
    for (const std::string& bad :
         {std::string("D \xff\xff\xff\xff\xffZ\n"), std::string("    1  0\n"),
          std::string("    1 -5JZ\n"), std::string("  1\n")}) {
        std::vector<HersheyGlyph> glyphs;
        EXPECT_EQ(parse(bad, &glyphs), -1) << bad;
        EXPECT_TRUE(glyphs.empty()) << bad;
    }
    std::vector<HersheyGlyph> none;
    EXPECT_EQ(parse("\n   \n", &none), -1);  // no glyph at all
    EXPECT_EQ(read_hershey("/nonexistent/gothgrt.jhf", &none), -1);
}

}  // namespace
