// SPDX-License-Identifier: GPL-3.0-or-later
// True-colour painting for the pictures, quantized to a palette at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hershey/hershey.h"

// The window shows the 320x200 pictures at 4:3, so a pixel looks 1.2 times taller than
// wide; shapes meant to look round are drawn for that.
inline constexpr float SCREEN_PIXEL_ASPECT = 1.2f;

struct Rgb {
    float r = 0, g = 0, b = 0;  // 0..63, the palette's scale
};

struct Canvas {
    int w = 320, h = 200;
    std::vector<Rgb> px = std::vector<Rgb>(320 * 200);
    float aspect = SCREEN_PIXEL_ASPECT;  // height of a pixel as shown, in pixel widths
    Rgb& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
};

// Coverage 0..1 per pixel.
struct Mask {
    int w = 320, h = 200;
    std::vector<float> a = std::vector<float>(320 * 200, 0.0f);
    float aspect = SCREEN_PIXEL_ASPECT;
    float& at(int x, int y) { return a[static_cast<size_t>(y * w + x)]; }
    float get(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        return a[static_cast<size_t>(y * w + x)];
    }
};

Rgb mix(Rgb a, Rgb b, float t);

// Deterministic value noise in 0..1 and its fractal sum.
float value_noise(float x, float y, uint32_t seed);
float fbm(float x, float y, int octaves, uint32_t seed);
uint32_t hash32(uint32_t v);

// A thick anti-aliased line into the mask; its thickness and round ends are measured as
// the mask's pixels are shown, so a dot comes out round on the screen.
void stroke_segment(Mask& m, float x1, float y1, float x2, float y2, float thickness);

struct TextStyle {
    const std::vector<HersheyGlyph>* font = nullptr;
    float scale_x = 1, scale_y = 1;
    float thickness = 1;
    float spacing = 0;  // extra pixels between letters
};

// Width in pixels of ASCII `text` (accented letters count as their base letter).
float hershey_text_width(const TextStyle& s, const std::string& utf8);
// Draws `text` with its left edge at x and the Hershey baseline (y 9) at `baseline`.
void hershey_text(Mask& m, const TextStyle& s, const std::string& utf8, float x, float baseline);

// Blurs `radius` pixels across and as far down as that looks on the screen.
void box_blur(Mask& m, int radius);
Mask shifted(const Mask& m, int dx, int dy);
void paint(Canvas& c, const Mask& m, Rgb colour, float opacity = 1.0f);
// Pixels of the nearest palette colour; `allowed` says which entries may be used.
std::vector<uint8_t> quantize(const Canvas& c, const uint8_t* palette, const bool* allowed);
