// SPDX-License-Identifier: GPL-3.0-or-later
// The sharp scaler beyond the window sizes the desktop picks: every output row is the blend
// its tables name, also where rows next to each other blend the same two picture rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/host.h"
#include "host/shared/sharp_scale.h"

TEST(SharpScale, EachRowIsTheBlendOfItsTwoPictureRowsWhereverItIsStretched) {
    // Every picture row one grey of its own, alternately dark and light, so any two rows
    // blended give a grey of their own.
    std::vector<uint32_t> rgb(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
    auto grey = [](int row) {
        return static_cast<uint32_t>(row % 2 == 0 ? row / 2 : 255 - row / 2);
    };
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            rgb[static_cast<size_t>(y) * SCREEN_WIDTH + x] = grey(y) * 0x010101u;
    }
    struct Case {
        int fx, fy, width, height;
    } cases[] = {{1, 1, 320, 1000}, {2, 2, 700, 900}, {1, 3, 333, 601}, {4, 4, 1000, 750}};
    for (const Case& c : cases) {
        SharpScale s;
        std::vector<uint32_t> out(static_cast<size_t>(c.width) * c.height);
        sharp_scale(&s, rgb.data(), c.fx, c.fy, c.width, c.height, out.data(), c.width);
        int blended = 0;
        for (int y = 0; y < c.height; ++y) {
            int f = s.row_f[y];
            ASSERT_GE(f, 0);
            ASSERT_LT(f, 128);
            if (f != 0) ++blended;
            uint32_t want = (grey(s.row_a[y]) * static_cast<uint32_t>(128 - f) +
                             grey(s.row_b[y]) * static_cast<uint32_t>(f)) >>
                            7;
            for (int x = 0; x < c.width; x += 37) {
                ASSERT_EQ(out[static_cast<size_t>(y) * c.width + x] & 0xFF, want)
                    << c.fx << "x" << c.fy << " to " << c.width << "x" << c.height << " row " << y;
            }
        }
        EXPECT_GT(blended, 0) << c.width << "x" << c.height;
    }
}
