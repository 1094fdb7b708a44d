// SPDX-License-Identifier: GPL-3.0-or-later
// The program's two stroked fonts, converted from the Hershey Roman Simplex font.
// Every vertex is rounded to a whole pixel at size 4, the heights are mapped piecewise so
// capitals, the x-height and descenders each get whole rows, and letters the Hershey
// files lack (accented and Spanish ones) are composed from a base letter and an accent.
// Where rounding blurs the shapes or spaces them unevenly (the screens' lower case and
// digits, the small font's round letters) the glyphs are drawn on the pixel grid instead.
#include "fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/cp437.h"

namespace {

// Hershey Roman Simplex heights (y down): capitals -12, x-height -5, baseline 9,
// descenders 16.
constexpr double H_CAP = -12, H_X = -5, H_BASE = 9, H_DESC = 16;

struct Metrics {
    double x_scale;
    int cap;   // rows above the baseline to the top of capitals
    int xh;    // to the top of lower-case letters
    int desc;  // below the baseline (negative)
    int org_to_cap;
    int accent_low;  // lowest row of an accent over a lower-case letter
};

constexpr Metrics TITLE = {1.0 / 3.0, 6, 4, -2, 9, 6};
constexpr Metrics SMALL = {1.0 / 4.0, 4, 3, -1, 5, 4};

int round_half_up(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}

int map_y(const Metrics& m, int hy) {
    double y = hy;
    double out;
    if (y <= H_X) {
        out = m.xh + (H_X - y) / (H_X - H_CAP) * (m.cap - m.xh);
    } else if (y <= H_BASE) {
        out = (H_BASE - y) / (H_BASE - H_X) * m.xh;
    } else {
        out = -(y - H_BASE) / (H_DESC - H_BASE) * -m.desc;
    }
    return round_half_up(out);
}

// Drops repeated points; a stroke that shrank to one point stays as a one-pixel dot.
Polyline simplify(const Polyline& in) {
    Polyline out;
    for (const auto& p : in) {
        if (out.empty() || out.back() != p) out.push_back(p);
    }
    if (out.size() == 1) out.push_back(out[0]);
    // Remove middle points lying on a straight run, to keep the font small.
    Polyline lean;
    for (size_t i = 0; i < out.size(); ++i) {
        if (lean.size() >= 2 && i + 1 <= out.size()) {
            auto a = lean[lean.size() - 2], b = lean.back(), c = out[i];
            long cross = static_cast<long>(b.first - a.first) * (c.second - a.second) -
                         static_cast<long>(b.second - a.second) * (c.first - a.first);
            bool same_way = (b.first - a.first) * (c.first - b.first) >= 0 &&
                            (b.second - a.second) * (c.second - b.second) >= 0;
            if (cross == 0 && same_way) {
                lean.back() = c;
                continue;
            }
        }
        lean.push_back(out[i]);
    }
    return lean;
}

FontGlyph convert(const HersheyGlyph& h, const Metrics& m) {
    FontGlyph g;
    g.width = round_half_up((h.right - h.left) * m.x_scale);
    for (const Polyline& s : h.strokes) {
        Polyline p;
        for (const auto& [x, y] : s) {
            p.emplace_back(round_half_up((x - h.left) * m.x_scale), map_y(m, y));
        }
        g.strokes.push_back(simplify(p));
    }
    return g;
}

// Glyphs drawn by hand where the rounded Hershey shape blurs: a list of polylines in
// "x,y x,y ; x,y ..." form.
FontGlyph hand(int width, const char* art) {
    FontGlyph g;
    g.width = width;
    Polyline current;
    const char* p = art;
    while (*p) {
        if (*p == ';') {
            if (!current.empty()) g.strokes.push_back(simplify(current));
            current.clear();
            ++p;
            continue;
        }
        if (*p == ' ') {
            ++p;
            continue;
        }
        char* end;
        long x = std::strtol(p, &end, 10);
        p = end + 1;  // the comma
        long y = std::strtol(p, &end, 10);
        p = end;
        current.emplace_back(static_cast<int>(x), static_cast<int>(y));
    }
    if (!current.empty()) g.strokes.push_back(simplify(current));
    return g;
}

FontGlyph tight(const FontGlyph& g) {
    int lo = 1000, hi = -1000;
    for (const Polyline& s : g.strokes) {
        for (const auto& pt : s) {
            lo = std::min(lo, pt.first);
            hi = std::max(hi, pt.first);
        }
    }
    if (lo > hi) return g;
    FontGlyph out;
    out.width = hi - lo + 2;
    for (const Polyline& s : g.strokes) {
        Polyline p;
        for (const auto& [x, y] : s)
            p.emplace_back(x - lo, y);
        out.strokes.push_back(p);
    }
    return out;
}

enum class Accent { ACUTE, DIERESIS, TILDE };

// Strokes of `base` without the ones lying wholly above `limit` (the dot of an i).
FontGlyph without_strokes_above(const FontGlyph& base, int limit) {
    FontGlyph g;
    g.width = base.width;
    for (const Polyline& s : base.strokes) {
        bool above = true;
        for (const auto& pt : s)
            above = above && pt.second > limit;
        if (!above) g.strokes.push_back(s);
    }
    return g;
}

// Squeezes a capital to make room for an accent above it.
FontGlyph squeezed(const FontGlyph& base, int from_cap, int to_cap) {
    FontGlyph g;
    g.width = base.width;
    for (const Polyline& s : base.strokes) {
        Polyline p;
        for (const auto& [x, y] : s)
            p.emplace_back(x, y <= 0 ? y : round_half_up(y * 1.0 * to_cap / from_cap));
        g.strokes.push_back(simplify(p));
    }
    return g;
}

int centre_of(const FontGlyph& g) {
    int lo = 1000, hi = -1000;
    for (const Polyline& s : g.strokes) {
        for (const auto& pt : s) {
            lo = std::min(lo, pt.first);
            hi = std::max(hi, pt.first);
        }
    }
    return lo > hi ? g.width / 2 : (lo + hi) / 2;
}

FontGlyph with_accent(FontGlyph g, Accent a, int low, bool small) {
    int c = centre_of(g);
    switch (a) {
        case Accent::ACUTE:
            g.strokes.push_back({{c, low}, {c + 1, low + 1}});
            break;
        case Accent::DIERESIS:
            g.strokes.push_back({{c - 1, low}, {c - 1, low}});
            g.strokes.push_back({{c + 1, low}, {c + 1, low}});
            break;
        case Accent::TILDE:
            if (small) {
                g.strokes.push_back({{c - 1, low}, {c, low + 1}, {c + 1, low}, {c + 2, low + 1}});
            } else {
                // Five columns, over the letter and no wider.
                g.strokes.push_back(
                    {{c - 2, low}, {c - 1, low + 1}, {c, low}, {c + 1, low}, {c + 2, low + 1}});
            }
            break;
    }
    return g;
}

FontSpec build(const std::vector<HersheyGlyph>& hershey, const Metrics& m, bool small,
               const char* name, const char* description) {
    FontSpec f;
    f.name = name;
    f.description = description;
    f.first_char = 32;
    f.org_to_cap = m.org_to_cap;
    f.org_to_dec = m.desc;
    f.glyphs.resize(169 - 32);  // through cp437 168, the opening question mark
    auto at = [&f](int code) -> FontGlyph& { return f.glyphs[static_cast<size_t>(code - 32)]; };
    for (int code = 32; code <= 126 && code - 32 < static_cast<int>(hershey.size()); ++code) {
        at(code) = convert(hershey[static_cast<size_t>(code - 32)], m);
    }
    if (!small) {
        // The Hershey outlines keep the capitals and the signs, but with their side
        // bearings rounded from outline widths the gaps between letters came out uneven:
        // every sign gets its ink from column 0 and one blank column after it.
        for (int code = 33; code <= 126; ++code)
            at(code) = tight(at(code));
        // Lower case is drawn on the pixel grid, five rows to the x-height and five
        // columns at most, so any two neighbours stand one blank column apart and a
        // 21-letter name fits its field. The rating scale "ooooo" rings each 3x3 dot
        // drawn 6 pixels apart below it, which fixes the o, and the rest follow it.
        struct Drawn {
            char code;
            const char* strokes;
        } lower[] = {
            {'a', "1,4 3,4 4,3 4,0 ; 4,2 1,2 0,1 1,0 4,0"},
            {'b', "0,6 0,0 3,0 4,1 4,3 3,4 0,4"},
            {'c', "4,4 1,4 0,3 0,1 1,0 4,0"},
            {'d', "4,6 4,0 1,0 0,1 0,3 1,4 4,4"},
            {'e', "0,2 4,2 4,3 3,4 1,4 0,3 0,1 1,0 4,0"},
            {'f', "1,0 1,5 2,6 3,6 ; 0,4 3,4"},
            {'g', "4,0 1,0 0,1 0,3 1,4 4,4 4,-1 3,-2 0,-2"},
            {'h', "0,6 0,0 ; 0,3 1,4 3,4 4,3 4,0"},
            // The dot stands right over the stem, so "Si" never reads as an accented i.
            {'i', "0,4 1,4 1,0 ; 0,0 2,0 ; 1,6 1,6"},
            {'j', "1,4 2,4 2,-1 1,-2 0,-2 ; 2,6 2,6"},
            {'k', "0,6 0,0 ; 0,2 2,2 ; 4,4 2,2 4,0"},
            {'l', "0,6 1,6 1,0 ; 0,0 2,0"},
            {'m', "0,4 0,0 ; 0,3 1,4 2,3 2,0 ; 2,3 3,4 4,3 4,0"},
            {'n', "0,4 0,0 ; 0,3 1,4 3,4 4,3 4,0"},
            {'o', "1,0 3,0 4,1 4,3 3,4 1,4 0,3 0,1 1,0"},
            {'p', "0,-2 0,4 3,4 4,3 4,1 3,0 0,0"},
            {'q', "4,-2 4,4 1,4 0,3 0,1 1,0 4,0"},
            {'r', "0,4 0,0 ; 0,3 1,4 3,4"},
            {'s', "4,4 1,4 0,3 1,2 3,2 4,1 3,0 0,0"},
            {'t', "1,5 1,1 2,0 3,0 ; 0,4 3,4"},
            {'u', "0,4 0,1 1,0 3,0 4,1 ; 4,4 4,0"},
            {'v', "0,4 0,3 1,2 1,1 2,0 3,1 3,2 4,3 4,4"},
            {'w', "0,4 0,1 1,0 2,1 3,0 4,1 4,4 ; 2,1 2,2"},
            {'x', "0,4 4,0 ; 4,4 0,0"},
            {'y', "0,4 0,1 1,0 4,0 ; 4,4 4,-1 3,-2 0,-2"},
            {'z', "0,4 4,4 0,0 4,0"},
        };
        for (const Drawn& d : lower)
            at(d.code) = tight(hand(0, d.strokes));
        // Digits are tabular, six pixels each, so thirteen of them and the cursor fit the
        // date fields; each is centred in five columns.
        const Drawn digits[] = {
            {'0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
            {'1', "1,5 2,6 2,0 ; 1,0 3,0"},
            {'2', "0,5 1,6 3,6 4,5 4,4 0,0 4,0"},
            {'3', "0,6 4,6 2,4 3,4 4,3 4,1 3,0 1,0 0,1"},
            {'4', "3,0 3,6 0,3 0,2 4,2"},
            {'5', "4,6 0,6 0,4 3,4 4,3 4,1 3,0 0,0"},
            {'6', "4,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2 3,3 0,3"},
            {'7', "0,6 4,6 4,5 1,2 1,0"},
            {'8', "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3"},
            {'9', "0,0 3,0 4,1 4,5 3,6 1,6 0,5 0,4 1,3 4,3"},
        };
        for (const Drawn& d : digits)
            at(d.code) = hand(6, d.strokes);
        // The text cursor: as wide as a letter, so it fits after the last one.
        at('_') = hand(6, "0,-2 4,-2");
        // "o o o" rings dots 12 pixels apart: a space is as wide as an o.
        at(' ').width = 6;
    } else {
        at(' ').width = 3;
        // Four rows leave no room for curves: these are drawn on the pixel grid.
        struct Drawn {
            char code;
            const char* strokes;
        } drawn[] = {
            {'a', "0,3 2,3 2,0 0,0 0,1 2,1"},   {'c', "2,3 0,3 0,0 2,0"},
            {'e', "0,2 2,2 2,3 0,3 0,0 2,0"},   {'o', "0,0 2,0 2,3 0,3 0,0"},
            {'s', "2,3 1,3 0,2 2,1 1,0 0,0"},   {'0', "0,0 2,0 2,4 0,4 0,0"},
            {'1', "0,3 1,4 1,0 ; 0,0 2,0"},     {'2', "0,4 2,4 2,2 0,2 0,0 2,0"},
            {'3', "0,4 2,4 2,0 0,0 ; 0,2 2,2"}, {'4', "0,4 0,2 2,2 ; 2,4 2,0"},
            {'5', "2,4 0,4 0,2 2,2 2,0 0,0"},   {'6', "2,4 0,4 0,0 2,0 2,2 0,2"},
            {'7', "0,4 2,4 2,3 1,1 1,0"},       {'8', "0,0 2,0 2,4 0,4 0,0 ; 0,2 2,2"},
            {'9', "2,2 0,2 0,4 2,4 2,0 0,0"},
        };
        for (const Drawn& d : drawn)
            at(d.code) = hand(4, d.strokes);
        // So small, the Hershey side bearings round unevenly: every letter gets its ink
        // from column 0 and one blank column after it.
        for (int code = 33; code <= 126; ++code)
            at(code) = tight(at(code));
    }

    FontGlyph dotless_i = without_strokes_above(at('i'), m.xh + 1);
    struct Composed {
        int code;
        int base;
        Accent accent;
    } lower[] = {
        {0x82, 'e', Accent::ACUTE}, {0xA0, 'a', Accent::ACUTE}, {0xA1, 'i', Accent::ACUTE},
        {0xA2, 'o', Accent::ACUTE}, {0xA3, 'u', Accent::ACUTE}, {0x81, 'u', Accent::DIERESIS},
        {0xA4, 'n', Accent::TILDE},
    };
    for (const Composed& c : lower) {
        FontGlyph base = c.base == 'i' ? dotless_i : at(c.base);
        // An accent wider than its letter widens it, so it never touches the next one.
        at(c.code) = tight(with_accent(base, c.accent, m.accent_low, small));
    }
    struct Upper {
        int code;
        int base;
        Accent accent;
    } upper[] = {
        {0xA5, 'N', Accent::TILDE}, {0x9A, 'U', Accent::DIERESIS}, {0x90, 'E', Accent::ACUTE}};
    for (const Upper& u : upper) {
        FontGlyph base = squeezed(at(u.base), m.cap, m.cap - 2);
        at(u.code) = with_accent(base, u.accent, m.cap, small);
        if (!small) at(u.code) = tight(at(u.code));
    }

    // The opening question mark: the closing one turned over, hanging below the baseline.
    FontGlyph q = at('?');
    FontGlyph inverted;
    inverted.width = q.width;
    int lo = 1000, hi = -1000;
    for (const Polyline& s : q.strokes) {
        for (const auto& pt : s) {
            lo = std::min(lo, pt.first);
            hi = std::max(hi, pt.first);
        }
    }
    for (const Polyline& s : q.strokes) {
        Polyline p;
        for (const auto& [x, y] : s)
            p.emplace_back(lo + hi - x, m.cap - 1 + m.desc - y + 1);
        inverted.strokes.push_back(simplify(p));
    }
    at(0xA8) = inverted;

    // The masculine ordinal: a small raised o over a bar.
    if (small) {
        at(0xA7) = hand(4, "0,2 2,2 ; 0,3 2,3 2,4 0,4 0,3");
    } else {
        at(0xA7) = hand(5, "0,2 3,2 ; 1,4 2,4 3,5 2,6 1,6 0,5 1,4");
    }
    return f;
}

}  // namespace

FontSpec make_title_font(const std::vector<HersheyGlyph>& roman_simplex) {
    return build(roman_simplex, TITLE, false, "NOCT",
                 "Noctila stroked font - from the Hershey Roman Simplex font\r\n");
}

FontSpec make_small_font(const std::vector<HersheyGlyph>& roman_simplex) {
    return build(roman_simplex, SMALL, true, "PEQU",
                 "Noctila small stroked font - from the Hershey Roman Simplex font\r\n");
}
