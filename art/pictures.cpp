// SPDX-License-Identifier: GPL-3.0-or-later
// The five pictures, painted procedurally in true colour and quantized to their palettes.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/menu_layout.h"
#include "common/own_files.h"
#include "palette.h"
#include "raster.h"
#include "texts/texts.h"

namespace {

constexpr float PI = 3.14159265f;

// Indexed by menu option, in the same order as MENU_LAYOUT: menu_label uses one number for both,
// so the two must be reordered together.
const char* const MENU_LABELS[MENU_OPTION_COUNT] = {
    tr_utf8(TEXT_MENU_OPTION_CREATE), tr_utf8(TEXT_MENU_OPTION_FILES),
    tr_utf8(TEXT_MENU_OPTION_PRINT), tr_utf8(TEXT_MENU_OPTION_QUIT)};

// A picture file is the 768 palette bytes followed by one byte per pixel, with no header, so a
// full 320 x 200 screen comes to 64768 bytes.
std::string pan(const uint8_t* palette, const std::vector<uint8_t>& pixels) {
    std::string s(reinterpret_cast<const char*>(palette), 768);
    s.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    return s;
}

// The mask from picture_colours keeps the painted pixels off the entries that the program uses for
// its dots, panels and classic colours.
std::vector<uint8_t> to_run_palette(const Canvas& c) {
    uint8_t palette[768];
    make_run_palette(palette);
    bool allowed[256];
    picture_colours(allowed);
    return quantize(c, palette, allowed);
}

// Dark veined marble: turbulent sines give a few broad veins and finer threads, fractal
// noise the clouding of the stone.
void paint_marble(Canvas& c, float darkness, uint32_t seed) {
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            float cloud = fbm(fx / 90, fy / 90, 5, seed);
            float turb = fbm(fx / 70, fy / 70, 5, seed + 7);
            // 1 - |sin| peaks at 1 where the phase is a whole number, and the power sets how thin
            // the vein is: where |sin| is 0.1, 0.9 to the 7th leaves 0.48, to the 26th 0.06 and to
            // the 60th almost nothing. The turbulence added to the phase bends the otherwise
            // straight bands.
            float broad = std::pow(
                1 - std::fabs(std::sin((fx * 0.011f + fy * 0.017f + turb * 2.4f) * PI)), 7.0f);
            float fine_turb = fbm(fx / 30, fy / 30, 4, seed + 3);
            float fine = std::pow(
                1 - std::fabs(std::sin((fx * 0.021f - fy * 0.013f + fine_turb * 2.2f) * PI)),
                26.0f);
            // The factor scales brightness, so a smaller value gives darker stone: with cloud at
            // 0.5 the base is 9 at 1.0 and 6.3 at 0.7. Colours are on the palette's 0..63 scale.
            float base = (4 + cloud * 10) * darkness;
            Rgb stone{base, base, base * 1.1f};
            stone = mix(stone, Rgb{27, 27, 30}, broad * 0.5f * darkness);
            stone = mix(stone, Rgb{34, 33, 36}, fine * 0.45f * darkness);
            float warm = std::pow(
                1 - std::fabs(std::sin((fx * 0.007f + fy * 0.004f + turb * 1.5f) * PI)), 60.0f);
            stone = mix(stone, Rgb{36, 22, 8}, warm * 0.4f);  // a thread of old gold
            c.at(x, y) = stone;
        }
    }
}

// Sets whole pixels, for flat shapes that must cover what lies beneath.
void fill_mask(Mask& m, int x1, int y1, int x2, int y2) {
    // Both corners are inclusive and clipped to the mask, so callers may pass shapes that run off
    // the screen; a reversed range sets nothing.
    for (int y = std::max(0, y1); y <= std::min(m.h - 1, y2); ++y) {
        for (int x = std::max(0, x1); x <= std::min(m.w - 1, x2); ++x)
            m.at(x, y) = 1;
    }
}

// Darkens towards the edges in ellipses, each axis being divided by its half size. The middle of
// the left edge has d = 1 / 1.35 = 0.74, so it gets 0.55 of the strength; the corners pass 1 and
// are held at the full strength.
void vignette(Canvas& c, float strength) {
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            float dx = (static_cast<float>(x) - 160) / 160,
                  dy = (static_cast<float>(y) - 100) / 100;
            float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 1.35f);
            c.at(x, y) = mix(c.at(x, y), Rgb{0, 0, 0}, d * d * strength);
        }
    }
}

// TextStyle points into these vectors, so a Fonts must outlive the styles made from it. paint_icon
// fills only the gothic one.
struct Fonts {
    std::vector<HersheyGlyph> gothic, italian, triplex, simplex;
};

// Gothic letters in blood red, edged with candle light and casting a shadow.
void gothic_title(Canvas& c, const Fonts& f, const std::string& text, float centre_y, float height,
                  float thickness, bool drips) {
    // The Hershey letters are drawn for square pixels: `height` counts as shown, so the
    // letters take fewer rows and keep their shape on the screen's taller pixels.
    TextStyle s{&f.gothic, height / 21, height / 21 / c.aspect, thickness, 0};
    float w = hershey_text_width(s, text);
    float x = (320 - w) / 2;
    // Hershey capitals are 21 units tall, so at this scale they take height / aspect rows; putting
    // the baseline half of that below centre_y centres them on it.
    float baseline = centre_y + height / 2 / c.aspect;
    Mask ink;
    hershey_text(ink, s, text, x, baseline);
    if (drips) {
        // Blood runs down from a few of the letters' lowest points.
        for (int col = 0; col < 320; col += 1) {
            // Hashing the column number instead of drawing random numbers keeps the drips in the
            // same places on every run. About one column in eleven passes.
            uint32_t h = hash32(static_cast<uint32_t>(col) * 31U + 5U);
            if (h % 11 != 0) continue;
            int bottom = -1;
            for (int y = 199; y >= 0; --y) {
                if (ink.get(col, y) > 0.8f) {
                    bottom = y;
                    break;
                }
            }
            // Skips columns without solid ink and those whose lowest ink is more than six rows
            // above the baseline, so that no drip starts from the middle of a letter.
            if (bottom < 0 || static_cast<float>(bottom) < baseline - 6) continue;
            // From 3 to 11 rows; the thicker, half-row stroke below ends the run in a bead.
            float len = 3 + static_cast<float>(h % 9);
            stroke_segment(ink, static_cast<float>(col) + 0.5f, static_cast<float>(bottom),
                           static_cast<float>(col) + 0.5f, static_cast<float>(bottom) + len, 1.2f);
            stroke_segment(ink, static_cast<float>(col) + 0.5f, static_cast<float>(bottom) + len,
                           static_cast<float>(col) + 0.5f, static_cast<float>(bottom) + len + 0.5f,
                           2.2f);
        }
    }
    // The drips are already part of the ink here, so they get the same glow, shadow and edge as
    // the letters. box_blur changes its mask in place, hence the copies.
    Mask glow = ink;
    box_blur(glow, 4);
    paint(c, glow, Rgb{50, 22, 4}, 1.3f);
    paint(c, shifted(ink, 2, 2), Rgb{0, 0, 0}, 0.9f);
    // The blur spreads the ink by about a pixel; painting the red ink over it afterwards leaves
    // only a gold rim showing. The order of these two paints matters.
    Mask edge = ink;
    box_blur(edge, 1);
    paint(c, edge, Rgb{63, 46, 14});
    paint(c, ink, Rgb{44, 3, 3});
    // Light from above: the upper part of each stroke brighter.
    Mask lit = shifted(ink, 0, 1);
    // Subtracting the ink moved one row down leaves the top row of each stroke: a column 0 1 1 1 0
    // less 0 0 1 1 1 gives 0 1 0 0 -1, and the -1 is cut to 0.
    for (size_t i = 0; i < lit.a.size(); ++i)
        lit.a[i] = std::max(0.0f, ink.a[i] - lit.a[i]);
    paint(c, lit, Rgb{63, 20, 12}, 0.8f);
}

// `top` and `bottom` are the ends of the wax; the flame stands above `top`, from about top - 9,
// and the halo spreads further. The layers go from back to front, with the wick last so the flame
// does not hide it.
void candle(Canvas& c, float x, float top, float bottom) {
    Mask halo;
    stroke_segment(halo, x, top - 6, x, top - 6, 16);
    box_blur(halo, 7);
    paint(c, halo, Rgb{48, 26, 6}, 0.9f);
    Mask wax;
    stroke_segment(wax, x, top, x, bottom, 7);
    paint(c, wax, Rgb{50, 45, 36});
    Mask shade;
    stroke_segment(shade, x + 2, top + 1, x + 2, bottom, 2.5f);
    paint(c, shade, Rgb{30, 25, 19}, 0.8f);
    Mask drip;
    stroke_segment(drip, x - 2.5f, top, x - 2.5f, top + 6, 1.5f);
    paint(c, drip, Rgb{56, 52, 44});
    Mask flame;
    stroke_segment(flame, x, top - 9, x, top - 3, 3.2f);
    paint(c, flame, Rgb{63, 40, 8});
    Mask core;
    stroke_segment(core, x, top - 6, x, top - 3, 1.4f);
    paint(c, core, Rgb{63, 62, 46});
    Mask wick;
    stroke_segment(wick, x, top - 2, x, top, 1);
    paint(c, wick, Rgb{4, 2, 1});
}

// Column, row and brightness come from different bits of one hash, so a seed gives the same sky
// every time. `bottom` must be above 0, as it is a divisor; stars fall on rows 0 to bottom - 1.
void starfield(Canvas& c, int bottom, uint32_t seed) {
    for (int i = 0; i < 180; ++i) {
        uint32_t h = hash32(seed + static_cast<uint32_t>(i) * 977U);
        int x = static_cast<int>(h % 320);
        int y = static_cast<int>((h >> 9) % static_cast<uint32_t>(bottom));
        // Brightness runs from 20 to 63, the top of the 6-bit scale, which is why the bluish tint
        // is capped there.
        float b = 20 + static_cast<float>((h >> 20) % 44);
        c.at(x, y) = mix(c.at(x, y), Rgb{b, b, std::min(63.0f, b + 6)}, 0.9f);
    }
}

// A gothic skyline: towers with pointed roofs and spires, a few lit windows.
void skyline(Canvas& c, float ground, uint32_t seed) {
    Mask shape;
    struct Tower {
        float x, w, h, spire;
    };
    // Left edge, width, wall height and roof height. With the ground at 186 the first tower fills
    // columns 8 to 30 and rows 142 to 186. The roof height is in pixels as shown, the wall height
    // in canvas rows.
    const Tower towers[] = {
        {8, 22, 44, 18},   {34, 14, 30, 10},  {52, 30, 58, 26},  {86, 16, 36, 12},
        {108, 24, 50, 20}, {196, 26, 54, 22}, {226, 14, 34, 12}, {244, 34, 66, 30},
        {282, 18, 40, 14}, {302, 18, 48, 16},
    };
    for (const Tower& t : towers) {
        fill_mask(shape, static_cast<int>(t.x), static_cast<int>(ground - t.h),
                  static_cast<int>(t.x + t.w), static_cast<int>(ground));
        float mid = t.x + t.w / 2;
        float spire = t.spire / c.aspect;           // the roof's pitch as it looks on the screen
        for (float k = 0; k <= spire; k += 0.5f) {  // the pointed roof, row by row
            // The half width shrinks evenly from t.w / 2 at the wall to 0 at the tip; half-row
            // steps leave no gaps between the strokes.
            float half = t.w / 2 * (1 - k / spire);
            stroke_segment(shape, mid - half, ground - t.h - k, mid + half, ground - t.h - k, 1.0f);
        }
        // A thin mast six rows tall with a short crossbar makes a cross on the tip of the roof.
        stroke_segment(shape, mid, ground - t.h - spire - 6, mid, ground - t.h - spire, 1);
        stroke_segment(shape, mid - 2, ground - t.h - spire - 3.5f, mid + 2,
                       ground - t.h - spire - 3.5f, 1);
    }
    // Joins the towers into one dark mass: everything from 16 rows above the ground to the bottom
    // of the screen is covered.
    fill_mask(shape, 0, static_cast<int>(ground) - 16, 319, 199);
    paint(c, shape, Rgb{2, 1, 4});
    Mask windows;
    for (const Tower& t : towers) {
        uint32_t h = hash32(seed + static_cast<uint32_t>(t.x));
        int n = 1 + static_cast<int>(h % 3);
        for (int i = 0; i < n; ++i) {
            // Windows keep 4 columns from the left wall and stay inside the right one: a tower 22
            // wide gives offsets 0 to 13, so 4 to 17 from its edge. The max keeps the divisor
            // above zero if a tower of 8 columns or fewer is added.
            float wx = t.x + 4 +
                       static_cast<float>((h >> (4 + i * 5)) %
                                          static_cast<uint32_t>(std::max(1.0f, t.w - 8)));
            float wy = ground - t.h + 8 + static_cast<float>((h >> (12 + i * 3)) % 14);
            stroke_segment(windows, wx, wy, wx, wy + 3, 1.6f);
        }
    }
    Mask glow = windows;
    box_blur(glow, 2);
    paint(c, glow, Rgb{40, 20, 4}, 0.8f);
    paint(c, windows, Rgb{63, 46, 14});
}

// A moon of radius r pixels across, fewer down, so it is round as the canvas is shown, in
// a halo fading over `halo` pixels.
void moon(Canvas& c, float cx, float cy, float r, Rgb colour, Rgb halo_colour, float halo) {
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            // Rows are stretched by the aspect before measuring, so d is a distance as seen on the
            // screen. The crater noise below uses the same stretch, or its spots would look
            // squashed.
            float dx = static_cast<float>(x) - cx, dy = (static_cast<float>(y) - cy) * c.aspect;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < r) {
                float crater =
                    fbm(static_cast<float>(x) / 9, static_cast<float>(y) * c.aspect / 9, 4, 77);
                Rgb m = mix(colour, Rgb{colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.75f},
                            std::max(0.0f, crater - 0.45f) * 1.6f);
                // The outermost 1.2 pixels blend into what is already on the canvas, which smooths
                // the rim.
                float edge = std::min(1.0f, (r - d) / 1.2f);
                c.at(x, y) = mix(c.at(x, y), m, edge);
            } else {
                // The halo starts at 0.55 on the rim and falls by a factor of e every `halo`
                // pixels: for the title's moon, 14 pixels out, it is 0.20.
                float g = std::exp(-(d - r) / halo) * 0.55f;
                c.at(x, y) = mix(c.at(x, y), halo_colour, g);
            }
        }
    }
}

// The option's label fitted to its mouse area: its ink spans the area's columns and its
// capitals the area's rows.
Mask menu_label(const Fonts& f, int option) {
    const MenuOptionLayout& o = MENU_LAYOUT[option];
    // make_pictures cuts the option's image from o.x across the highlight width, so the ink is
    // also kept two columns inside that block; otherwise the cut could clip the letters.
    int x1 = std::max(o.mouse_x1, o.x + 2);
    int x2 = std::min(o.mouse_x2, o.x + (MENU_HIGHLIGHT_X2 - MENU_HIGHLIGHT_X1) - 2);
    float cap = option == 0 ? 11.0f : 9.5f;
    // Puts the top of the capitals one row below the top of the mouse area.
    float baseline = static_cast<float>(o.mouse_y1) + 1 + cap;
    TextStyle s{&f.triplex, cap / 21 * 0.92f, cap / 21, 1.15f, 0.3f};
    // The first pass measures the ink at the natural width and corrects scale_x: ink 80 columns
    // wide for a space of 100 is scaled by 1.25. The second measures again, since the left margin
    // has changed with the scale, and draws the label so that its first inked column lands on x1.
    for (int pass = 0; pass < 2; ++pass) {
        Mask m;
        hershey_text(m, s, MENU_LABELS[option], 0, baseline);
        int lo = 320, hi = -1;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                // Fainter pixels are only the soft fringe of a stroke and would make the label
                // seem wider than it looks.
                if (m.get(x, y) > 0.35f) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
            }
        }
        if (pass == 0) {
            // The max guards the division when nothing was inked, where hi - lo is -321.
            s.scale_x *= static_cast<float>(x2 - x1) / static_cast<float>(std::max(1, hi - lo));
            continue;
        }
        Mask placed;
        hershey_text(placed, s, MENU_LABELS[option], static_cast<float>(x1 - lo), baseline);
        return placed;
    }
    return Mask();
}

// Paints everything except the option labels, so the plain and the highlighted menus can start
// from the same background. The vignette comes before the inlay, frame, name and candles, which
// therefore keep their full colours.
void paint_menu_background(Canvas& c, const Fonts& f) {
    paint_marble(c, 0.7f, 4242);
    vignette(c, 0.85f);
    // A dark inlay behind the options, edged with old gold.
    Mask panel;
    fill_mask(panel, 76, 54, 244, 140);
    box_blur(panel, 2);
    paint(c, panel, Rgb{1, 1, 2}, 0.65f);
    // The rails run two pixels outside the inlay and stop two short of its corners, where round
    // studs, drawn as strokes of no length, close the frame.
    Mask frame;
    stroke_segment(frame, 78, 52, 242, 52, 1);
    stroke_segment(frame, 78, 142, 242, 142, 1);
    stroke_segment(frame, 74, 56, 74, 138, 1);
    stroke_segment(frame, 246, 56, 246, 138, 1);
    for (float cx : {76.0f, 244.0f}) {
        for (float cy : {54.0f, 140.0f}) {
            stroke_segment(frame, cx, cy, cx, cy, 3.5f);
        }
    }
    paint(c, frame, Rgb{40, 26, 8}, 0.9f);
    gothic_title(c, f, "Noctila", 26, 30, 1.6f, false);
    candle(c, 36, 120, 176);
    candle(c, 284, 120, 176);
    Mask hint;
    // Here the width is multiplied by the aspect, where gothic_title divides the height by it;
    // both keep the letters' shape. At 0.26 the capitals are about 5.5 rows tall.
    TextStyle s{&f.simplex, 0.26f * c.aspect, 0.26f, 0.9f, 0.2f};
    std::string text = tr_utf8(TEXT_ART_TITLE_HINT);
    hershey_text(hint, s, text, (320 - hershey_text_width(s, text)) / 2, 186);
    paint(c, hint, Rgb{34, 30, 26});
}

// Works on a mask from menu_label without changing it, so one mask serves both states and the
// letters do not move when an option lights up.
void paint_label(Canvas& c, const Mask& ink, bool highlighted) {
    if (highlighted) {
        Mask glow = ink;
        box_blur(glow, 2);
        paint(c, glow, Rgb{56, 8, 4}, 1.6f);
        paint(c, shifted(ink, 1, 1), Rgb{0, 0, 0}, 0.9f);
        paint(c, ink, Rgb{63, 50, 14});
    } else {
        paint(c, shifted(ink, 1, 1), Rgb{0, 0, 0}, 0.85f);
        paint(c, ink, Rgb{46, 44, 41});
    }
}

}  // namespace

// The icon is the top left 64 x 64 of a full canvas, returned as run palette indices, 320 to a
// row. The result is empty when the gothic font cannot be read, so callers must check before
// indexing.
std::vector<uint8_t> paint_icon() {
    Fonts f;
    if (read_hershey(hershey_dir() + "/gothgrt.jhf", &f.gothic) != 0) return {};
    Canvas c;
    c.aspect = 1;  // the desktop shows the icon with square pixels
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            c.at(x, y) = mix(Rgb{1, 0, 6}, Rgb{14, 6, 22}, static_cast<float>(y) / 64);
        }
    }
    moon(c, 51, 12, 8, Rgb{58, 56, 48}, Rgb{24, 22, 30}, 5);
    Mask ink;
    ink.aspect = 1;
    TextStyle s{&f.gothic, 1.9f, 1.9f, 3.0f, 0};
    float w = hershey_text_width(s, "N");
    // Six columns left of centre, with the baseline on row 56; capitals of 21 x 1.9, about 40
    // rows, reach up to row 16 and leave the upper right corner to the moon.
    hershey_text(ink, s, "N", (64 - w) / 2 - 6, 56);
    Mask glow = ink;
    box_blur(glow, 3);
    paint(c, glow, Rgb{50, 22, 4}, 1.3f);
    Mask edge = ink;
    box_blur(edge, 1);
    paint(c, edge, Rgb{63, 46, 14});
    paint(c, ink, Rgb{44, 3, 3});
    for (int y = 64; y < 200; ++y) {
        for (int x = 0; x < 320; ++x)
            c.at(x, y) = Rgb{};
    }
    return to_run_palette(c);
}

// Appends name and contents pairs to `out`. The fonts are read before anything is added, so on -1
// `out` is as the caller left it.
int make_pictures(std::vector<std::pair<std::string, std::string>>* out) {
    Fonts f;
    if (read_hershey(hershey_dir() + "/gothgrt.jhf", &f.gothic) != 0 ||
        read_hershey(hershey_dir() + "/gothitt.jhf", &f.italian) != 0 ||
        read_hershey(hershey_dir() + "/rowmant.jhf", &f.triplex) != 0 ||
        read_hershey(hershey_dir() + "/rowmans.jhf", &f.simplex) != 0) {
        return -1;
    }
    uint8_t run_palette[768];
    make_run_palette(run_palette);

    // The title: night sky, moon, a gothic skyline and the name.
    Canvas title;
    for (int y = 0; y < 200; ++y) {
        float t = static_cast<float>(y) / 200;
        Rgb sky = mix(Rgb{0, 0, 5}, Rgb{8, 6, 22}, t);
        // A violet dusk sets in below row 110, where t passes 0.55, and reaches a share of about
        // 0.71 at the last row.
        sky = mix(sky, Rgb{26, 10, 24}, std::max(0.0f, t - 0.55f) * 1.6f);
        for (int x = 0; x < 320; ++x)
            title.at(x, y) = sky;
    }
    // Painted from far to near: the moon covers the stars behind it, the skyline covers both, and
    // the lettering comes last.
    starfield(title, 150, 99);
    moon(title, 268, 34, 19, Rgb{58, 56, 48}, Rgb{24, 22, 30}, 14);
    skyline(title, 186, 5);
    gothic_title(title, f, "Noctila", 84, 52, 2.6f, true);
    {
        Mask sub;
        TextStyle s{&f.triplex, 0.42f * title.aspect, 0.42f, 1.1f, 0.4f};
        std::string text = tr_utf8(TEXT_ART_SUBTITLE);
        hershey_text(sub, s, text, (320 - hershey_text_width(s, text)) / 2, 134);
        paint(title, shifted(sub, 1, 1), Rgb{0, 0, 0});
        paint(title, sub, Rgb{60, 52, 34});
    }

    Canvas marble;
    paint_marble(marble, 1.0f, 1234);
    vignette(marble, 0.45f);

    Canvas menu;
    paint_menu_background(menu, f);
    Canvas menu_plain = menu;
    // Each label is fitted once and its mask used for both the plain and the highlighted menu.
    Mask labels[MENU_OPTION_COUNT];
    for (int k = 0; k < MENU_OPTION_COUNT; ++k) {
        labels[k] = menu_label(f, k);
        paint_label(menu_plain, labels[k], false);
    }
    std::vector<uint8_t> menu_pixels = to_run_palette(menu_plain);

    // The sheet of option images: plain blocks cut from the menu itself, so putting one
    // back restores the menu exactly; highlighted blocks painted on the same background.
    Canvas lit = menu;
    // All the options are lit at once on this canvas; it is never stored whole, only cut up into
    // the sheet.
    for (int k = 0; k < MENU_OPTION_COUNT; ++k)
        paint_label(lit, labels[k], true);
    std::vector<uint8_t> lit_pixels = to_run_palette(lit);
    // One full screen of entry 0, black in the run palette, wherever no block is copied.
    std::vector<uint8_t> sheet(64000, 0);
    for (int k = 0; k < MENU_OPTION_COUNT; ++k) {
        const MenuOptionLayout& o = MENU_LAYOUT[k];
        for (int row = 0; row < MENU_IMAGE_HEIGHT; ++row) {
            // Both blocks start at the same menu pixel, (o.x, o.y + row), and go to the option's
            // own band of rows on the sheet, side by side. The X1 and X2 limits are inclusive,
            // hence the + 1 in the sizes. memcpy checks nothing, so a changed layout must keep the
            // blocks inside the 320 x 200 screen.
            int from = (o.y + row) * 320 + o.x;
            int to = (o.source_row + row) * 320;
            std::memcpy(&sheet[static_cast<size_t>(to + MENU_PLAIN_X1)],
                        &menu_pixels[static_cast<size_t>(from)], MENU_PLAIN_X2 - MENU_PLAIN_X1 + 1);
            std::memcpy(&sheet[static_cast<size_t>(to + MENU_HIGHLIGHT_X1)],
                        &lit_pixels[static_cast<size_t>(from)],
                        MENU_HIGHLIGHT_X2 - MENU_HIGHLIGHT_X1 + 1);
        }
    }

    // The farewell, in its own palette: a blood moon over the hills.
    Canvas fin;
    for (int y = 0; y < 200; ++y) {
        float t = static_cast<float>(y) / 200;
        Rgb sky = mix(Rgb{2, 0, 4}, Rgb{30, 2, 6}, t);
        for (int x = 0; x < 320; ++x)
            fin.at(x, y) = sky;
    }
    starfield(fin, 120, 321);
    moon(fin, 160, 70, 34, Rgb{50, 8, 6}, Rgb{48, 10, 6}, 12);
    {
        Mask hills;
        for (int x = 0; x < 320; ++x) {
            float fx = static_cast<float>(x);
            // The two sines alone keep the ridge between rows 128 and 172; the noise, read along a
            // single line, roughens it. Each column is then filled from there to the bottom.
            float h = 150 + 14 * std::sin(fx / 37) + 8 * std::sin(fx / 13 + 1) +
                      10 * fbm(fx / 30, 3, 4, 8);
            fill_mask(hills, x, static_cast<int>(h), x, 199);
        }
        paint(fin, hills, Rgb{1, 0, 1});
        Mask bats;
        const float bat_pos[][2] = {{70, 40}, {92, 28}, {236, 34}, {258, 52}, {118, 54}};
        for (const auto& b : bat_pos) {
            float up = 1 / fin.aspect;  // the wings' slant as shown
            // Two long strokes rise from the body to the wing tips, and two short ones slant in
            // below them.
            stroke_segment(bats, b[0] - 5, b[1] - 2 * up, b[0], b[1], 1.2f);
            stroke_segment(bats, b[0], b[1], b[0] + 5, b[1] - 2 * up, 1.2f);
            stroke_segment(bats, b[0] - 3, b[1] - up, b[0] - 1, b[1] + up, 1);
            stroke_segment(bats, b[0] + 3, b[1] - up, b[0] + 1, b[1] + up, 1);
        }
        paint(fin, bats, Rgb{1, 0, 1});
        Mask words;
        TextStyle s{&f.italian, 0.62f * fin.aspect, 0.62f, 1.4f, 0.3f};  // its s is round
        std::string text = tr_utf8(TEXT_ART_FAREWELL);
        hershey_text(words, s, text, (320 - hershey_text_width(s, text)) / 2, 146);
        Mask glow = words;
        box_blur(glow, 3);
        paint(fin, glow, Rgb{40, 4, 4}, 1.2f);
        paint(fin, shifted(words, 1, 1), Rgb{0, 0, 0});
        paint(fin, words, Rgb{63, 50, 18});
    }
    uint8_t fin_palette[768];
    make_farewell_palette(fin_palette);
    // The farewell palette reserves no entries for the program, so quantize may use all 256.
    bool all[256];
    for (bool& a : all)
        a = true;

    // Pixels are palette indices, so each picture must be stored with the palette it was quantized
    // to. The option sheet shares the menu's, which lets its blocks be copied onto the menu
    // without a palette change.
    out->emplace_back(MARBLE_PICTURE, pan(run_palette, to_run_palette(marble)));
    out->emplace_back(MENU_PICTURE, pan(run_palette, menu_pixels));
    out->emplace_back(MENU_OPTIONS_PICTURE, pan(run_palette, sheet));
    out->emplace_back(TITLE_PICTURE, pan(run_palette, to_run_palette(title)));
    out->emplace_back(FAREWELL_PICTURE, pan(fin_palette, quantize(fin, fin_palette, all)));
    return 0;
}
