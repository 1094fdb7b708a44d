// SPDX-License-Identifier: GPL-3.0-or-later
// A screen rectangle with both edges included, as every mouse area of the program is.
#pragma once

struct Rect {
    int x1, y1, x2, y2;
};

inline bool contains(const Rect& r, int x, int y) {
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}
