// SPDX-License-Identifier: GPL-3.0-or-later
// Where the 320x200 picture goes in a window of any size, shown at 4:3 as a VGA monitor
// showed it, and where a pointer over the window is in mouse-driver coordinates. Pure
// arithmetic, the same for every host.
#pragma once

#include "common/rect.h"

// The 4:3 height the 200 rows are shown at.
inline constexpr int DISPLAY_ASPECT_HEIGHT = 240;

// Where the picture goes in an output of out_w x out_h pixels, centred: as large as fits with
// the 4:3 shape kept, or with `integer_only` the largest whole multiple of 320x240 that fits
// (the fitted size when not even one does). Never empty, never outside the output.
Rect fit_picture(int out_w, int out_h, bool integer_only);

// The whole factors the picture is first enlarged by (nearest neighbour) before a smooth step
// to `picture`: the least that reach its size, so the smooth step only shrinks.
void upscale_factors(const Rect& picture, int* fx, int* fy);

// The first window's size: the largest whole multiple of 320x240 within 80 % of a usable
// desktop of usable_w x usable_h, at least 320x240.
void first_window_size(int usable_w, int usable_h, int* width, int* height);

// Output pixel (ox, oy) in mouse-driver coordinates (x 0..639, y 0..199), clamped to the
// edges of `picture` (as fit_picture placed it).
void output_to_driver(const Rect& picture, long ox, long oy, int* dx, int* dy);
