// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/picture_fit.h"

#include "host/host.h"

namespace {

constexpr int DESKTOP_SHARE_PERCENT = 80;

long smaller(long a, long b) {
    return a < b ? a : b;
}

}  // namespace

Rect fit_picture(int out_w, int out_h, bool integer_only) {
    // Treating sizes below 1 as 1 keeps the result at least one pixel each way.
    int w = out_w > 1 ? out_w : 1, h = out_h > 1 ? out_h : 1;
    int rw = 0, rh = 0;
    // The tighter direction decides; k is 0 when not even one multiple fits, and the fitted size
    // is used instead.
    int k = static_cast<int>(smaller(w / SCREEN_WIDTH, h / DISPLAY_ASPECT_HEIGHT));
    if (integer_only && k >= 1) {
        rw = SCREEN_WIDTH * k;
        rh = DISPLAY_ASPECT_HEIGHT * k;
    } else if (static_cast<long>(w) * DISPLAY_ASPECT_HEIGHT <
               static_cast<long>(h) * SCREEN_WIDTH) {  // narrower than 4:3: full width
        rw = w;
        // Adding half the divisor rounds to the nearest: a width of 501 gives 120400 / 320 = 376,
        // where plain division would give 375.
        rh = static_cast<int>((static_cast<long>(w) * DISPLAY_ASPECT_HEIGHT + SCREEN_WIDTH / 2) /
                              SCREEN_WIDTH);
    } else {  // wider: full height
        rh = h;
        rw = static_cast<int>((static_cast<long>(h) * SCREEN_WIDTH + DISPLAY_ASPECT_HEIGHT / 2) /
                              DISPLAY_ASPECT_HEIGHT);
    }
    if (rw > w) rw = w;
    if (rh > h) rh = h;
    if (rw < 1) rw = 1;
    if (rh < 1) rh = 1;
    int x = (w - rw) / 2, y = (h - rh) / 2;
    // The corners are inclusive, hence the - 1: an 800x600 output with integer_only gives 640x480
    // from (80, 60) to (719, 539).
    return Rect{x, y, x + rw - 1, y + rh - 1};
}

void upscale_factors(const Rect& picture, int* fx, int* fy) {
    // Both divisions below round up: an 800x600 picture gives 3 across (2.5 rounded up) and 3
    // down.
    int w = picture.x2 - picture.x1 + 1, h = picture.y2 - picture.y1 + 1;
    *fx = (w + SCREEN_WIDTH - 1) / SCREEN_WIDTH;
    *fy = (h + SCREEN_HEIGHT - 1) / SCREEN_HEIGHT;
    if (*fx < 1) *fx = 1;
    if (*fy < 1) *fy = 1;
}

void first_window_size(int usable_w, int usable_h, int* width, int* height) {
    long w = static_cast<long>(usable_w) * DESKTOP_SHARE_PERCENT / 100;
    long h = static_cast<long>(usable_h) * DESKTOP_SHARE_PERCENT / 100;
    // A usable 1920x1080 leaves 1536x864, where 4 fit across but 3 down, so the window is 960x720.
    long k = smaller(w / SCREEN_WIDTH, h / DISPLAY_ASPECT_HEIGHT);
    if (k < 1) k = 1;
    *width = static_cast<int>(SCREEN_WIDTH * k);
    *height = static_cast<int>(DISPLAY_ASPECT_HEIGHT * k);
}

void output_to_driver(const Rect& picture, long ox, long oy, int* dx, int* dy) {
    const long driver_width = SCREEN_WIDTH * MOUSE_X_PER_PIXEL;
    long w = picture.x2 - picture.x1 + 1, h = picture.y2 - picture.y1 + 1;
    // Multiplying before dividing keeps the precision: 480 pixels into a picture 960 wide gives
    // 320. The picture must not be empty, since its size is the divisor.
    long x = (ox - picture.x1) * driver_width / w;
    long y = (oy - picture.y1) * SCREEN_HEIGHT / h;
    *dx = static_cast<int>(x < 0 ? 0 : x > driver_width - 1 ? driver_width - 1 : x);
    *dy = static_cast<int>(y < 0 ? 0 : y > SCREEN_HEIGHT - 1 ? SCREEN_HEIGHT - 1 : y);
}
