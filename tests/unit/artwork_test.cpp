// SPDX-License-Identifier: GPL-3.0-or-later
// The artwork made at build time: fonts that fit the screens, pictures in the right
// format and palette roles, a menu whose images restore it exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "artwork.h"
#include "common/colour_roles.h"
#include "common/cp437.h"
#include "common/menu_layout.h"
#include "graphics/font_chr.h"
#include "graphics/graphics.h"
#include "raster.h"
#include "support/screen_texts.h"

namespace {

std::string game_file(const std::string& name) {
    std::ifstream in(std::string(NOCTILA_GAME_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const uint8_t* bytes_of(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

StrokeFont load_font(const char* name) {
    std::string bytes = game_file(name);
    StrokeFont f;
    EXPECT_EQ(chr_parse(bytes_of(bytes), bytes.size(), &f), 0) << name;
    return f;
}

int text_width(const StrokeFont& f, const char* text) {
    int w = 0;
    for (const char* p = text; *p; ++p)
        w += chr_char_width(f, static_cast<uint8_t>(*p));
    return w;
}

// The rows and columns a font draws for `text` at (0, y) and size 4, through our library.
struct Extent {
    int top = 1000, bottom = -1, left = 1000, right = -1;
};
Extent drawn_extent(const char* font_file, const char* text, int y) {
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(NOCTILA_GAME_DIR);
    int font = installuserfont(font_file);
    std::filesystem::current_path(old);
    std::memset(vga_memory, 0, sizeof vga_memory);
    settextstyle(font, HORIZ_DIR, 4);
    setcolor(1);
    outtextxy(0, y, text);
    Extent e;
    for (int yy = 0; yy < SCREEN_HEIGHT; ++yy) {
        for (int xx = 0; xx < SCREEN_WIDTH; ++xx) {
            if (vga_memory[yy * SCREEN_WIDTH + xx] == 0) continue;
            e.top = std::min(e.top, yy);
            e.bottom = std::max(e.bottom, yy);
            e.left = std::min(e.left, xx);
            e.right = std::max(e.right, xx);
        }
    }
    return e;
}

TEST(TitleFont, HasEveryCharacterTheProgramDrawsOrAccepts) {
    StrokeFont f = load_font("noctila.chr");
    Stroke strokes[64];
    std::string needed;
    for (int c = 33; c <= 126; ++c)
        needed += static_cast<char>(c);
    needed += "éáíóúüñÑ¿ºÜ"_cp437;
    for (int i = 0; i < SCREEN_TEXT_COUNT; ++i)
        needed += SCREEN_TEXTS[i];
    for (char ch : needed) {
        uint8_t c = static_cast<uint8_t>(ch);
        if (c == ' ') continue;
        EXPECT_GT(chr_char_width(f, c), 0) << "character " << int(c);
        EXPECT_GT(chr_char_strokes(f, c, strokes, 64), 0) << "character " << int(c);
    }
    EXPECT_GT(chr_char_width(f, ' '), 0);
}

TEST(TitleFont, TextsFitTheirPlaces) {
    StrokeFont f = load_font("noctila.chr");
    struct Case {
        const char* text;
        int x, limit;  // drawn from x, must end before limit
    } cases[] = {
        {"Habilidades secundarias:", 23, 169},
        {"Año de nacimiento:"_cp437, 56, 173},
        {"Trato con animales", 89, 202},
        {"Fuerza de Voluntad", 70, 188},
    };
    for (const Case& c : cases) {
        EXPECT_LT(c.x + text_width(f, c.text), c.limit) << c.text;
    }
    // 21 characters of Spanish text in the name field, 12 in the file-name field.
    const char* names[] = {"Sebastián de la Noche"_cp437, "Marguerite Delacroix",
                           "Ignacio Montenegro Gil", "Valentina Ruiz Ochoa"};
    for (const char* n : names) {
        std::string t = std::string(n).substr(0, 21);
        EXPECT_LT(126 + text_width(f, t.c_str()), 263) << t;
    }
    const char* files[] = {"personaje1.t", "hoja_de_pj_1", "mi_brujah.tx"};
    for (const char* n : files)
        EXPECT_LT(174 + text_width(f, n), 253) << n;
}

TEST(TitleFont, TextSitsOnThePanelFace) {
    // A text drawn at y sits in a panel from y + 1 to y + 12; its face is y + 2 .. y + 11.
    std::string all;
    for (int c = 33; c <= 126; ++c)
        all += static_cast<char>(c);
    all += "éáíóúüñÑ¿ºÜ"_cp437;
    for (char ch : all) {
        char one[2] = {ch, 0};
        Extent e = drawn_extent("noctila.chr", one, 50);
        EXPECT_GE(e.top, 52) << int(static_cast<uint8_t>(ch));
        EXPECT_LE(e.bottom, 61) << int(static_cast<uint8_t>(ch));
    }
    // Capitals, lower case and descenders share the middle: text looks centred.
    Extent caps = drawn_extent("noctila.chr", "HEX", 50);
    Extent desc = drawn_extent("noctila.chr", "gpq", 50);
    EXPECT_EQ(caps.top, 53);
    EXPECT_EQ(caps.bottom, 59);
    EXPECT_EQ(desc.bottom, 61);
}

TEST(TitleFont, RatingScaleRingsEveryDot) {
    // "ooooo" drawn 5 pixels above a dot row: each ring encloses its 3x3 dot.
    Extent e = drawn_extent("noctila.chr", "o", 95);
    EXPECT_EQ(e.top, 100);
    EXPECT_EQ(e.bottom, 104);
    EXPECT_EQ(e.left, 0);
    EXPECT_EQ(e.right, 4);
    StrokeFont f = load_font("noctila.chr");
    EXPECT_EQ(chr_char_width(f, 'o'), 6);
    drawn_extent("noctila.chr", "ooooo", 95);
    for (int p = 0; p < 5; ++p) {
        for (int r = 101; r <= 103; ++r) {
            for (int c = p * 6 + 1; c <= p * 6 + 3; ++c)
                EXPECT_EQ(vga_memory[r * 320 + c], 0);
        }
        EXPECT_EQ(vga_memory[100 * 320 + p * 6 + 2], 1);
        EXPECT_EQ(vga_memory[102 * 320 + p * 6], 1);
    }
}

TEST(SmallFont, FourLinesEightPixelsApartNeverTouch) {
    std::string all;
    for (int c = 33; c <= 126; ++c)
        all += static_cast<char>(c);
    all += "éáíóúüñÑ¿º"_cp437;
    Extent e = drawn_extent("pequ.chr", all.c_str(), 162);
    EXPECT_GE(e.top, 162);
    EXPECT_LE(e.bottom, 162 + 6);  // seven rows: a blank row before the next line
    Extent title =
        drawn_extent("pequ.chr", "\nNoctila: Generador de personajes, versión 1.0."_cp437, 162);
    EXPECT_LE(title.right, 319);
    EXPECT_EQ(title.left, 0);  // the newline draws nothing and takes no room
}

// The pairs of lower-case letters, accented ones too, that stand side by side in the
// program's texts.
std::vector<std::pair<uint8_t, uint8_t>> neighbouring_lower_case() {
    std::string lower = "abcdefghijklmnopqrstuvwxyzéáíóúüñ"_cp437;
    auto is_lower = [&lower](char c) { return lower.find(c) != std::string::npos; };
    std::vector<std::string> texts(SCREEN_TEXTS, SCREEN_TEXTS + SCREEN_TEXT_COUNT);
    // The credits' small lines.
    texts.push_back("Noctila: Generador de personajes, versión 1.0."_cp437);
    texts.push_back("(c) 2026 El equipo de Noctila. Todos los derechos reservados.");
    texts.push_back("El juego de rol y sus marcas pertenecen a sus propietarios.");
    texts.push_back("La edición en español del juego pertenece a su editorial."_cp437);
    std::vector<std::pair<uint8_t, uint8_t>> pairs;
    for (const std::string& t : texts) {
        for (size_t i = 0; i + 1 < t.size(); ++i) {
            if (!is_lower(t[i]) || !is_lower(t[i + 1])) continue;
            std::pair<uint8_t, uint8_t> p{static_cast<uint8_t>(t[i]),
                                          static_cast<uint8_t>(t[i + 1])};
            if (std::find(pairs.begin(), pairs.end(), p) == pairs.end()) pairs.push_back(p);
        }
    }
    return pairs;
}

TEST(Fonts, NeighbouringLettersStandEvenlyApart) {
    auto pairs = neighbouring_lower_case();
    ASSERT_GT(pairs.size(), 200u);
    for (const char* file : {"noctila.chr", "pequ.chr"}) {
        StrokeFont f = load_font(file);
        // Each letter's inked columns when drawn at x 0.
        std::map<uint8_t, Extent> ink;
        for (const auto& [a, b] : pairs) {
            for (uint8_t c : {a, b}) {
                char one[2] = {static_cast<char>(c), 0};
                if (!ink.count(c)) ink[c] = drawn_extent(file, one, 50);
            }
        }
        int fewest = 1000, most = -1;
        std::string fewest_at, most_at;
        for (const auto& [a, b] : pairs) {
            // Blank columns between the left letter's ink and the right one's, drawn after it.
            int gap = chr_char_width(f, a) + ink[b].left - ink[a].right - 1;
            std::string at = {static_cast<char>(a), static_cast<char>(b)};
            if (gap < fewest) fewest = gap, fewest_at = at;
            if (gap > most) most = gap, most_at = at;
        }
        EXPECT_GE(fewest, 1) << file << ": letters touch in \"" << fewest_at << "\"";
        EXPECT_LE(most - fewest, 1) << file << ": " << fewest << " blank columns in \"" << fewest_at
                                    << "\", " << most << " in \"" << most_at << "\"";
    }
}

TEST(TitleFont, DigitsAreTabularAndLettersNarrow) {
    StrokeFont f = load_font("noctila.chr");
    for (char d = '0'; d <= '9'; ++d)
        EXPECT_EQ(chr_char_width(f, static_cast<uint8_t>(d)), 6) << d;
    int sum = chr_char_width(f, ' ');
    for (char c = 'a'; c <= 'z'; ++c) {
        int w = chr_char_width(f, static_cast<uint8_t>(c));
        EXPECT_LE(w, 6) << c;
        sum += w;
    }
    EXPECT_LE(sum, 6 * 27);  // the space and the lower case average six pixels at most
}

TEST(TitleFont, FullFieldsAndTheCursorStayInsideTheirPanels) {
    // Identity page fields filled to their limits (13 characters from x 177, 21 from
    // x 126), the panel's right edge given; its face ends one column before.
    struct Field {
        const char* text;
        int x, panel_right;
    };
    const Field fields[] = {
        {"1234567890123", 177, 264},          // "Año de nacimiento:" and the dates
        {"8888888888888", 177, 264},          // every digit is as wide as any
        {"mmmmmmmmmmmmmmmmmmmmm", 126, 264},  // 21 of the widest letter, "Refugio:"
        {"abcdefghijklmnopqrstu", 126, 264}, {"ñañañañañañañañañañañ"_cp437, 126, 264},
    };
    StrokeFont f = load_font("noctila.chr");
    int cursor = chr_char_width(f, '_');
    for (const Field& c : fields) {
        int pen = c.x + text_width(f, c.text);
        // The editor's own test: the cursor's right end, and what it draws.
        EXPECT_LE(pen + cursor, c.panel_right) << c.text;
        std::string typed = std::string(c.text) + "_";
        Extent e = drawn_extent("noctila.chr", typed.c_str(), 50);
        EXPECT_LE(c.x + e.right, c.panel_right - 1) << c.text;
    }
}

TEST(TitleFont, TheDotsOfIAndJStandOverTheirStems) {
    for (const char* letter : {"i", "j"}) {
        Extent e = drawn_extent("noctila.chr", letter, 50);
        // The dot is the top row's ink; the stem the column inked through the x-height.
        std::vector<int> dot, stem;
        for (int x = e.left; x <= e.right; ++x) {
            if (vga_memory[e.top * SCREEN_WIDTH + x]) dot.push_back(x);
            bool through = true;
            for (int y = 56; y <= 59; ++y)
                through = through && vga_memory[y * SCREEN_WIDTH + x] != 0;
            if (through) stem.push_back(x);
        }
        ASSERT_EQ(dot.size(), 1u) << letter;
        ASSERT_EQ(stem.size(), 1u) << letter;
        EXPECT_EQ(dot[0], stem[0]) << letter;
        EXPECT_EQ(vga_memory[(e.top + 1) * SCREEN_WIDTH + dot[0]], 0) << letter;  // set apart
    }
}

std::vector<std::string> pictures() {
    return {"noctila.pan", "marmol.pan", "menu.pan", "menu2.pan", "fin.pan"};
}

TEST(Pictures, AreWholePanFilesWithSixBitPalettes) {
    for (const std::string& name : pictures()) {
        std::string pan = game_file(name);
        ASSERT_EQ(pan.size(), 64768u) << name;
        for (int i = 0; i < 768; ++i)
            EXPECT_LE(bytes_of(pan)[i], 63) << name << " " << i;
    }
}

double luminance(const uint8_t* pal, int i) {
    return 0.3 * pal[i * 3] + 0.59 * pal[i * 3 + 1] + 0.11 * pal[i * 3 + 2];
}
double distance(const uint8_t* pal, int a, int b) {
    double d = 0;
    for (int k = 0; k < 3; ++k)
        d += std::pow(pal[a * 3 + k] - pal[b * 3 + k], 2);
    return std::sqrt(d);
}

TEST(Pictures, TheTitlePaletteGivesTheColourRoles) {
    std::string title = game_file("noctila.pan");
    const uint8_t* pal = bytes_of(title);
    EXPECT_EQ(luminance(pal, 0), 0);
    EXPECT_GT(luminance(pal, COLOUR_TEXT), 58);  // white text
    EXPECT_GT(luminance(pal, COLOUR_PANEL_FACE) - luminance(pal, COLOUR_DARK_EDGE),
              25);  // value text on a panel face
    EXPECT_GT(luminance(pal, COLOUR_LIGHT_EDGE),
              luminance(pal, COLOUR_PANEL_FACE));  // light edge above the face
    EXPECT_GT(luminance(pal, COLOUR_PANEL_FACE),
              luminance(pal, COLOUR_DISABLED_VALUE));  // dim disabled value text
    EXPECT_GT(luminance(pal, COLOUR_DISABLED_VALUE), luminance(pal, COLOUR_DARK_EDGE));
    EXPECT_GT(distance(pal, COLOUR_HIGHLIGHT, COLOUR_TEXT),
              25);  // highlight stands out from normal text
    EXPECT_GT(distance(pal, COLOUR_HIGHLIGHT, COLOUR_EARLIER_DOT),
              25);  // the three dot colours told apart
    EXPECT_GT(distance(pal, COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT), 25);
    EXPECT_GT(distance(pal, COLOUR_EARLIER_DOT, COLOUR_EMPTY_DOT), 20);
    // Marble is dark enough for white text: its pixels are, on average, far darker.
    std::string marble = game_file("marmol.pan");
    double sum = 0;
    for (int i = 768; i < 64768; ++i)
        sum += luminance(pal, bytes_of(marble)[i]);
    EXPECT_LT(sum / 64000, 20);
    // Every picture but the farewell is painted for this palette.
    for (const char* name : {"marmol.pan", "menu.pan", "menu2.pan"}) {
        EXPECT_EQ(game_file(name).substr(0, 768), title.substr(0, 768)) << name;
    }
    EXPECT_NE(game_file("fin.pan").substr(0, 768), title.substr(0, 768));
}

// WCAG relative luminance of a palette entry, its six bits widened to eight as the
// window shows them.
double relative_luminance(const uint8_t* pal, int i) {
    double lin[3];
    for (int k = 0; k < 3; ++k) {
        int v = pal[i * 3 + k];
        double c = ((v << 2) | (v >> 4)) / 255.0;
        lin[k] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
}
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST(Pictures, EveryTextColourReadsOnWhatItIsDrawnOn) {
    std::string title = game_file("noctila.pan"), marble = game_file("marmol.pan");
    const uint8_t* pal = bytes_of(title);
    // Labels and headings stand on the marble: measured against its brightest veins, the
    // 99th percentile of its pixels.
    std::vector<double> stone;
    for (size_t i = 768; i < marble.size(); ++i)
        stone.push_back(relative_luminance(pal, bytes_of(marble)[i]));
    std::sort(stone.begin(), stone.end());
    double veins = stone[stone.size() * 99 / 100];
    double face = relative_luminance(pal, COLOUR_PANEL_FACE);
    struct Pair {
        int text;
        double under;
        double least;
        const char* what;
    } pairs[] = {
        {COLOUR_TEXT, veins, 4.5, "labels, headings and scales on the marble"},
        {COLOUR_HIGHLIGHT, veins, 4.5, "the focused label on the marble"},
        {COLOUR_LIGHT_EDGE, veins, 4.5, "disabled labels on the marble"},
        {COLOUR_DARK_EDGE, face, 4.5, "values and slot descriptions on a panel"},
        {COLOUR_TEXT, face, 4.5, "text typed in a form field, messages, captions"},
        {COLOUR_DISABLED_VALUE, face, 3.0, "the value of a disabled field"},
        // Light enough for a panel, yet the dark value text rules out 4.5 here as well.
        {COLOUR_HIGHLIGHT, face, 3.0, "a description typed in the file dialog"},
    };
    for (const Pair& p : pairs) {
        EXPECT_GE(contrast(relative_luminance(pal, p.text), p.under), p.least) << p.what;
    }
    // Shadows are black under every light text.
    EXPECT_GE(contrast(relative_luminance(pal, COLOUR_TEXT), relative_luminance(pal, 0)), 4.5);
}

// The moon of a picture: the pixels joined to (cx, cy) that `bright` accepts. Its spread
// down, with each row counted 1.2 times as the 4:3 window shows it, over its spread across.
double shown_aspect(const uint8_t* pixels, int cx, int cy, const std::function<bool(int)>& bright) {
    std::vector<bool> seen(64000, false);
    std::vector<std::pair<int, int>> todo = {{cx, cy}}, disc;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= 320 || y >= 200 || seen[y * 320 + x]) continue;
        seen[y * 320 + x] = true;
        if (!bright(pixels[y * 320 + x])) continue;
        disc.emplace_back(x, y);
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    if (disc.size() < 100) return 0;
    double mx = 0, my = 0;
    for (auto [x, y] : disc)
        mx += x, my += y;
    mx /= static_cast<double>(disc.size());
    my /= static_cast<double>(disc.size());
    double vx = 0, vy = 0;
    for (auto [x, y] : disc) {
        vx += (x - mx) * (x - mx);
        vy += (y - my) * (y - my);
    }
    return std::sqrt(vy) * 1.2 / std::sqrt(vx);
}

TEST(Pictures, MoonsAreRoundInTheWindow) {
    std::string title = game_file("noctila.pan");
    const uint8_t* pal = bytes_of(title);
    double a = shown_aspect(bytes_of(title) + 768, 268, 34,
                            [pal](int i) { return luminance(pal, i) > 36; });
    EXPECT_NEAR(a, 1.0, 0.03) << "the title's moon";
    std::string fin = game_file("fin.pan");
    const uint8_t* red = bytes_of(fin);
    double b =
        shown_aspect(bytes_of(fin) + 768, 160, 70, [red](int i) { return red[i * 3] >= 33; });
    EXPECT_NEAR(b, 1.0, 0.03) << "the farewell's moon";
}

// Columns and rows a mask covers at least half.
std::pair<int, int> covered(const Mask& m) {
    int x1 = 320, x2 = -1, y1 = 200, y2 = -1;
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            if (m.get(x, y) < 0.5f) continue;
            x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
        }
    }
    return {x2 - x1 + 1, y2 - y1 + 1};
}

TEST(Raster, DotsAndBlursAreRoundAsTheWindowShowsThem) {
    Mask dot;
    stroke_segment(dot, 100, 100, 100, 100, 24);
    EXPECT_EQ(covered(dot), std::make_pair(24, 20));  // 20 rows look as tall as 24 columns
    Mask line;
    stroke_segment(line, 50, 100.5f, 150, 100.5f, 6);  // a line's thickness is measured as shown
    EXPECT_EQ(covered(line).second, 5);
    Mask point;
    point.at(160, 100) = 1;
    box_blur(point, 6);
    int across = 0, down = 0;
    for (int k = -10; k <= 10; ++k) {
        across += point.get(160 + k, 100) > 0;
        down += point.get(160, 100 + k) > 0;
    }
    EXPECT_EQ(across, 13);
    EXPECT_EQ(down, 11);
    // A mask for square pixels, the desktop icon's, keeps dots round in its own pixels.
    Mask square;
    square.aspect = 1;
    stroke_segment(square, 100, 100, 100, 100, 24);
    EXPECT_EQ(covered(square), std::make_pair(24, 24));
}

TEST(Pictures, MenuImagesRestoreTheMenuExactly) {
    std::string menu = game_file("menu.pan"), sheet = game_file("menu2.pan");
    const uint8_t* m = bytes_of(menu) + 768;
    const uint8_t* s = bytes_of(sheet) + 768;
    for (const MenuOptionLayout& o : MENU_LAYOUT) {
        int differing_columns_lo = 320, differing_columns_hi = -1;
        for (int row = 0; row < MENU_IMAGE_HEIGHT; ++row) {
            for (int col = 0; col <= MENU_PLAIN_X2; ++col) {
                ASSERT_EQ(s[(o.source_row + row) * 320 + col], m[(o.y + row) * 320 + o.x + col])
                    << "option at y " << o.y << " row " << row << " column " << col;
            }
            for (int col = 0; col <= MENU_HIGHLIGHT_X2 - MENU_HIGHLIGHT_X1; ++col) {
                if (s[(o.source_row + row) * 320 + MENU_HIGHLIGHT_X1 + col] !=
                    m[(o.y + row) * 320 + o.x + col]) {
                    differing_columns_lo = std::min(differing_columns_lo, o.x + col);
                    differing_columns_hi = std::max(differing_columns_hi, o.x + col);
                }
            }
        }
        // The highlight changes the label, which spans the option's mouse area.
        EXPECT_LE(std::abs(differing_columns_lo - std::max(o.mouse_x1, o.x + 2)), 4) << o.y;
        EXPECT_LE(std::abs(differing_columns_hi - std::min(o.mouse_x2, o.x + 127)), 4) << o.y;
    }
}

TEST(Artwork, IsTheSameOnEveryRunAndMatchesTheBuild) {
    std::vector<ArtFile> a, b;
    ASSERT_EQ(make_artwork(&a), 0);
    ASSERT_EQ(make_artwork(&b), 0);
    ASSERT_EQ(a.size(), 9u);
    const char* order[9] = {"svga256.bgi", "noctila.chr", "pequ.chr", "marmol.pan", "menu.pan",
                            "menu2.pan",   "noctila.pan", "fin.pan",  "leeme.txt"};
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, order[i]);
        EXPECT_EQ(a[i].bytes, b[i].bytes) << a[i].name;
        EXPECT_EQ(a[i].bytes, game_file(a[i].name)) << a[i].name;
    }
    EXPECT_EQ(a[0].bytes.substr(0, 7), std::string("pk\x08\x08"
                                                   "BGI",
                                                   7));
    EXPECT_NE(a[8].bytes.find("Hershey"), std::string::npos);  // the fonts' acknowledgement
}

}  // namespace
