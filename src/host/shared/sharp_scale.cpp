// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/sharp_scale.h"

#include <cstring>

#include "host/host.h"

namespace {

constexpr int WEIGHT_BITS = 7;
constexpr int WEIGHT_ONE = 1 << WEIGHT_BITS;

// The nearest stretch of `picture` pixels to `enlarged`: the picture pixel enlarged pixel i
// shows, stepping in 16.16 fixed point from the middle of the first.
int nearest_source(int picture, int enlarged, int i) {
    uint32_t step = (static_cast<uint32_t>(picture) << 16) / static_cast<uint32_t>(enlarged);
    return static_cast<int>((step / 2 + static_cast<uint32_t>(i) * step) >> 16);
}

// The linear stretch of `from` enlarged pixels to `to`: for each output pixel the two
// enlarged pixels it blends, as picture pixels, and the second one's weight. Output pixels
// before the first centre or past the last take the edge pixel.
void linear_taps(int picture, int from, int to, std::vector<int>* first_of,
                 std::vector<int>* second_of, std::vector<int>* weight_of) {
    first_of->resize(static_cast<size_t>(to));
    second_of->resize(static_cast<size_t>(to));
    weight_of->resize(static_cast<size_t>(to));
    int* a = first_of->data();
    int* b = second_of->data();
    int* f = weight_of->data();
    int step = static_cast<int>((static_cast<int64_t>(from) << 16) / to);
    int start = static_cast<int>((static_cast<int64_t>(step) * 32768 + 0x8000) >> 16) - 32768;
    for (int i = 0; i < to; ++i) {
        int pos = start + i * step;
        int first = 0, weight = 0;
        if (pos >= 0 && (pos >> 16) > from - 2) {
            first = from - 2;
            weight = WEIGHT_ONE;
        } else if (pos >= 0) {
            first = pos >> 16;
            weight = (pos >> (16 - WEIGHT_BITS)) & (WEIGHT_ONE - 1);
        }
        a[i] = nearest_source(picture, from, first);
        b[i] = nearest_source(picture, from, first + 1);
        f[i] = weight;
    }
}

void make_tables(SharpScale* s, int fx, int fy, int width, int height) {
    linear_taps(SCREEN_WIDTH, SCREEN_WIDTH * fx, width, &s->col_a, &s->col_b, &s->col_f);
    linear_taps(SCREEN_HEIGHT, SCREEN_HEIGHT * fy, height, &s->row_a, &s->row_b, &s->row_f);
    // A row blended from one picture row twice, or weighing one alone, is that row: the same
    // for every output row it makes, so worked out once.
    int* a = s->row_a.data();
    int* b = s->row_b.data();
    int* f = s->row_f.data();
    for (int y = 0; y < height; ++y) {
        if (f[y] == WEIGHT_ONE) a[y] = b[y];
        if (f[y] == WEIGHT_ONE || f[y] == 0 || a[y] == b[y]) {
            b[y] = a[y];
            f[y] = 0;
        }
    }
    s->blend.resize(SCREEN_WIDTH * 4);
    s->fx = fx;
    s->fy = fy;
    s->width = width;
    s->height = height;
}

// One output row from picture rows `top` and `bottom`: vertically first, each byte of a pixel
// on its own and kept at 14 bits, then across, back to 8 bits.
void scale_row(SharpScale* s, const uint32_t* top, const uint32_t* bottom, int weight,
               uint32_t* line) {
    uint16_t* k = s->blend.data();
    uint32_t wt = static_cast<uint32_t>(WEIGHT_ONE - weight), wb = static_cast<uint32_t>(weight);
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
        for (int c = 0; c < 4; ++c) {
            uint32_t t = (top[x] >> (8 * c)) & 0xFF, b = (bottom[x] >> (8 * c)) & 0xFF;
            k[x * 4 + c] = static_cast<uint16_t>(t * wt + b * wb);
        }
    }
    const int* a = s->col_a.data();
    const int* b = s->col_b.data();
    const int* f = s->col_f.data();
    for (int x = 0; x < s->width; ++x) {
        const uint16_t* l = k + a[x] * 4;
        const uint16_t* r = k + b[x] * 4;
        uint32_t wr = static_cast<uint32_t>(f[x]), wl = static_cast<uint32_t>(WEIGHT_ONE - f[x]);
        uint32_t p = 0;
        for (int c = 0; c < 4; ++c)
            p |= ((l[c] * wl + r[c] * wr) >> (2 * WEIGHT_BITS)) << (8 * c);
        line[x] = p;
    }
}

}  // namespace

void sharp_scale(SharpScale* s, const uint32_t* rgb, int fx, int fy, int width, int height,
                 uint32_t* out, int pitch) {
    if (s->fx != fx || s->fy != fy || s->width != width || s->height != height) {
        make_tables(s, fx, fy, width, height);
    }
    const int* a = s->row_a.data();
    const int* b = s->row_b.data();
    const int* f = s->row_f.data();
    for (int y = 0; y < height; ++y) {
        uint32_t* line = out + static_cast<long>(y) * pitch;
        if (y > 0 && a[y] == a[y - 1] && b[y] == b[y - 1] && f[y] == f[y - 1]) {
            std::memcpy(line, line - pitch, static_cast<size_t>(width) * 4);
        } else {
            scale_row(s, rgb + a[y] * SCREEN_WIDTH, rgb + b[y] * SCREEN_WIDTH, f[y], line);
        }
    }
}
