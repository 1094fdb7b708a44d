// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster.h"

#include <algorithm>
#include <cmath>

// Turns shapes into coverage, coverage into colour and colour into palette indices. hershey_text
// breaks glyphs into strokes for stroke_segment, which writes coverage into a Mask; box_blur and
// shifted derive glows and shadows from it, paint blends a colour through it onto a Canvas, and
// quantize comes last. The noise functions depend on their arguments alone, so the same seed gives
// the same pattern. mix itself does not clamp t, so values outside 0 to 1 run past the two
// colours.
Rgb mix(Rgb a, Rgb b, float t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Each step can be undone, so different inputs never share an output, and 0 stays 0. Changing a
// constant would move the stars, windows and noise built on it.
uint32_t hash32(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

namespace {
float lattice(int x, int y, uint32_t seed) {
    uint32_t h =
        hash32(static_cast<uint32_t>(x) * 0x9E3779B1U ^ hash32(static_cast<uint32_t>(y) + seed));
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease; 0.25 becomes
// 0.156.
float smooth(float t) {
    return t * t * (3 - 2 * t);
}
}  // namespace

float value_noise(float x, float y, uint32_t seed) {
    // floor, not a plain cast, so that negative coordinates keep a fraction within 0 to 1: -0.3
    // lies in cell -1 at 0.7.
    int xi = static_cast<int>(std::floor(x));
    int yi = static_cast<int>(std::floor(y));
    float tx = smooth(x - static_cast<float>(xi));
    float ty = smooth(y - static_cast<float>(yi));
    float a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    float c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * value_noise(x, y, seed + static_cast<uint32_t>(i) * 101U);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the result within 0 to 1: four octaves add up to
    // 0.9375. octaves must be at least 1, or this divides zero by zero.
    return sum / norm;
}

void stroke_segment(Mask& m, float x1, float y1, float x2, float y2, float thickness) {
    float r = thickness / 2;
    float a = m.aspect;  // distances are taken with rows stretched as on the screen
    int minx = std::max(0, static_cast<int>(std::floor(std::min(x1, x2) - r - 1)));
    int maxx = std::min(m.w - 1, static_cast<int>(std::ceil(std::max(x1, x2) + r + 1)));
    int miny = std::max(0, static_cast<int>(std::floor(std::min(y1, y2) - r / a - 1)));
    int maxy = std::min(m.h - 1, static_cast<int>(std::ceil(std::max(y1, y2) + r / a + 1)));
    float dx = x2 - x1, dy = (y2 - y1) * a;
    float len2 = dx * dx + dy * dy;
    const int SS = 4;  // samples per pixel side
    for (int y = miny; y <= maxy; ++y) {
        for (int x = minx; x <= maxx; ++x) {
            int hits = 0;
            for (int sy = 0; sy < SS; ++sy) {
                for (int sx = 0; sx < SS; ++sx) {
                    float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / SS;
                    float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / SS;
                    // t is the nearest place along the segment. Clamping it makes the round ends,
                    // and a segment of no length uses t = 0, which gives a round dot.
                    float t = len2 > 0 ? ((px - x1) * dx + (py - y1) * a * dy) / len2 : 0;
                    t = std::clamp(t, 0.0f, 1.0f);
                    float ex = x1 + t * dx - px, ey = y1 * a + t * dy - py * a;
                    if (ex * ex + ey * ey <= r * r) ++hits;
                }
            }
            float cover = static_cast<float>(hits) / (SS * SS);
            float& v = m.at(x, y);
            // Taking the larger coverage, not the sum, keeps joints and crossings from growing
            // heavier than the strokes that meet there.
            v = std::max(v, cover);
        }
    }
}

namespace {
// Base letter and accent of the few accented letters the pictures use.
char base_of(const std::string& s, size_t* i, char* accent) {
    unsigned char c = static_cast<unsigned char>(s[*i]);
    *accent = 0;
    if (c == 0xC3 && *i + 1 < s.size()) {
        // Moves the caller's index onto the second byte, so its loop step then passes the whole
        // letter.
        unsigned char d = static_cast<unsigned char>(s[++*i]);
        switch (d) {
            case 0xA1:
                *accent = '\'';
                return 'a';
            case 0xA9:
                *accent = '\'';
                return 'e';
            case 0xAD:
                *accent = '\'';
                return 'i';
            case 0xB3:
                *accent = '\'';
                return 'o';
            case 0xBA:
                *accent = '\'';
                return 'u';
            case 0xB1:
                *accent = '~';
                return 'n';
            default:
                return '?';
        }
    }
    return static_cast<char>(c);
}
}  // namespace

float hershey_text_width(const TextStyle& s, const std::string& text) {
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char accent;
        char c = base_of(text, &i, &accent);
        size_t index = static_cast<size_t>(static_cast<unsigned char>(c) - 32);
        // Characters without a glyph are skipped with no advance. hershey_text must skip and
        // advance the same way, or text centred by this width would drift.
        if (c < 32 || index >= s.font->size()) continue;
        const HersheyGlyph& g = (*s.font)[index];
        w += static_cast<float>(g.right - g.left) * s.scale_x + s.spacing;
    }
    return w - s.spacing;
}

void hershey_text(Mask& m, const TextStyle& s, const std::string& text, float x, float baseline) {
    for (size_t i = 0; i < text.size(); ++i) {
        char accent;
        char c = base_of(text, &i, &accent);
        size_t index = static_cast<size_t>(static_cast<unsigned char>(c) - 32);
        if (c < 32 || index >= s.font->size()) continue;
        const HersheyGlyph& g = (*s.font)[index];
        auto X = [&](int hx) { return x + static_cast<float>(hx - g.left) * s.scale_x; };
        auto Y = [&](int hy) { return baseline + static_cast<float>(hy - 9) * s.scale_y; };
        for (const Polyline& p : g.strokes) {
            // A single point has no segment for the loop below to draw, so it gets a dot.
            if (p.size() == 1)
                stroke_segment(m, X(p[0].first), Y(p[0].second), X(p[0].first), Y(p[0].second),
                               s.thickness);
            for (size_t k = 1; k < p.size(); ++k) {
                stroke_segment(m, X(p[k - 1].first), Y(p[k - 1].second), X(p[k].first),
                               Y(p[k].second), s.thickness);
            }
        }
        float mid = X((g.left + g.right) / 2);
        if (accent == '\'') {
            stroke_segment(m, mid - 1 * s.scale_x, Y(-8), mid + 2 * s.scale_x, Y(-11), s.thickness);
        } else if (accent == '~') {
            stroke_segment(m, mid - 4 * s.scale_x, Y(-8), mid, Y(-10), s.thickness);
            stroke_segment(m, mid, Y(-9), mid + 4 * s.scale_x, Y(-10), s.thickness);
        }
        x += static_cast<float>(g.right - g.left) * s.scale_x + s.spacing;
    }
}

void box_blur(Mask& m, int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(m.a.size());
    // Pixels look taller than wide, so fewer rows are blurred: at aspect 1.2, 7 across becomes 6
    // down and 4 becomes 3. It never drops below 1.
    int down = std::max(1, static_cast<int>(std::lround(static_cast<float>(radius) / m.aspect)));
    for (int pass = 0; pass < 2; ++pass) {
        int n = pass == 0 ? radius : down;
        for (int y = 0; y < m.h; ++y) {
            for (int x = 0; x < m.w; ++x) {
                float sum = 0;
                for (int k = -n; k <= n; ++k) {
                    sum += pass == 0 ? m.get(x + k, y) : m.get(x, y + k);
                }
                // Writes go to tmp because later pixels still need the unblurred neighbours.
                // Mask::get gives 0 outside, so coverage fades at the picture's edge.
                tmp[static_cast<size_t>(y * m.w + x)] = sum / static_cast<float>(2 * n + 1);
            }
        }
        m.a = tmp;
    }
}

Mask shifted(const Mask& m, int dx, int dy) {
    Mask out;
    out.aspect = m.aspect;
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x)
            out.at(x, y) = m.get(x - dx, y - dy);
    }
    return out;
}

void paint(Canvas& c, const Mask& m, Rgb colour, float opacity) {
    for (size_t i = 0; i < c.px.size(); ++i) {
        // The mask must have as many entries as the canvas. An opacity above 1 strengthens a
        // blurred mask: 0.5 * 1.3 gives 0.65.
        float t = std::clamp(m.a[i] * opacity, 0.0f, 1.0f);
        if (t > 0) c.px[i] = mix(c.px[i], colour, t);
    }
}

std::vector<uint8_t> quantize(const Canvas& c, const uint8_t* palette, const bool* allowed) {
    // A light ordered dither keeps smooth gradients from banding.
    static const float BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<uint8_t> out(c.px.size());
    for (size_t i = 0; i < c.px.size(); ++i) {
        int x = static_cast<int>(i % static_cast<size_t>(c.w)),
            y = static_cast<int>(i / static_cast<size_t>(c.w));
        // Shifts a pixel by -0.52 to +0.51, about one step of the 0..63 scale, according to its
        // place in the 4x4 pattern.
        float d = (BAYER[y & 3][x & 3] / 16 - 0.47f) * 1.1f;
        Rgb p{c.px[i].r + d, c.px[i].g + d, c.px[i].b + d};
        float best = 1e30f;
        int best_index = 0;
        for (int k = 0; k < 256; ++k) {
            if (!allowed[k]) continue;
            float dr = p.r - palette[k * 3], dg = p.g - palette[k * 3 + 1],
                  db = p.b - palette[k * 3 + 2];
            // Weighted like the eye: green counts most, blue least.
            float distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            // The strict comparison keeps the lower index on a tie. If no entry is allowed, the
            // result stays 0.
            if (distance < best) {
                best = distance;
                best_index = k;
            }
        }
        out[i] = static_cast<uint8_t>(best_index);
    }
    return out;
}
