// SPDX-License-Identifier: GPL-3.0-or-later
#include "hoja/sheet_draw.h"

#include <cmath>

namespace {

// Hershey capitals stand from y -12 to the baseline at y 9.
constexpr double HERSHEY_CAP = 21, HERSHEY_BASELINE = 9;

// The layout of `text` in `face` at `size`, made the first time it is asked for.
PangoLayout* laid_out(PdfCanvas* canvas, const std::string& text, PdfFace face, double size) {
    // For example "0 8.500000 Clan" for the regular face at 8.5 points. The text comes last, so
    // spaces in it cannot be confused with the separators.
    std::string key = std::to_string(face) + " " + std::to_string(size) + " " + text;
    auto found = canvas->laid_out.find(key);
    if (found != canvas->laid_out.end()) return found->second;
    // Sharing the text page's context brings along the font options export_pdf set on it, with
    // hinting off; draw_text's shrinking relies on that.
    PangoLayout* layout = pango_layout_new(pango_layout_get_context(canvas->layout));
    // The face description is shared and its size changes with each new layout. Pango copies it
    // into the layout below, so layouts made earlier keep their size.
    pango_font_description_set_absolute_size(canvas->faces[face], size * PANGO_SCALE);
    pango_layout_set_font_description(layout, canvas->faces[face]);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // The canvas keeps the reference and export_pdf releases it after the last page, so callers
    // must not.
    canvas->laid_out.emplace(key, layout);
    return layout;
}

// The logical width counts the advances, with any spaces at the ends, rather than just the inked
// part.
double layout_width(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width / double(PANGO_SCALE);
}

const HersheyGlyph* glyph_of(const std::vector<HersheyGlyph>& glyphs, char c) {
    // The font's glyphs start at the space, so 'A' (65) is entry 33. Below 32 the subtraction
    // wraps round, which is why the next line tests the character as well.
    size_t index = static_cast<size_t>(static_cast<unsigned char>(c)) - 32;
    return static_cast<unsigned char>(c) < 32 || index >= glyphs.size() ? nullptr : &glyphs[index];
}

}  // namespace

// The layout measured here stays in the cache, so drawing the same text at the same size costs no
// second shaping.
double text_width(PdfCanvas* canvas, const std::string& text, PdfFace face, double size) {
    return layout_width(laid_out(canvas, text, face, size));
}

double draw_text(PdfCanvas* canvas, const std::string& text, PdfFace face, double size, double grey,
                 double x, double baseline, TextAlign align, double room) {
    // Blank trait rows pass an empty name.
    if (text.empty()) return 0;
    PangoLayout* layout = laid_out(canvas, text, face, size);
    double width = layout_width(layout);
    // Widths scale with the size (the layout is unhinted); a second pass takes up what
    // rounding to pango's units leaves.
    for (int pass = 0; pass < 3 && width > room && room > 0; ++pass) {
        // A text 120 wide at size 10 in a room of 100 goes to 8.33; if it still measures 100.1,
        // the next pass takes it to about 8.24. A `room` of 0 or less turns shrinking off.
        size *= room / width * (pass == 0 ? 1.0 : 0.99);
        layout = laid_out(canvas, text, face, size);
        width = layout_width(layout);
    }
    double left = align == ALIGN_LEFT ? x : align == ALIGN_CENTRE ? x - width / 2 : x - width;
    // Pango places a layout by its top left corner, so the distance down to the baseline is taken
    // off.
    double above = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    cairo_set_source_rgb(canvas->cr, grey, grey, grey);
    cairo_move_to(canvas->cr, left, baseline - above);
    pango_cairo_show_layout(canvas->cr, layout);
    return width;
}

void draw_rule(cairo_t* cr, double x1, double x2, double y, double width, double grey) {
    // A heading that fills its room leaves no space for the rules beside it, and their ends would
    // cross.
    if (x2 <= x1) return;
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_set_line_width(cr, width);
    // Set each time because draw_hershey leaves round caps on the context, which would lengthen
    // the rule at both ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr, x1, y);
    cairo_line_to(cr, x2, y);
    cairo_stroke(cr);
}

// The line is centred on the rectangle's edge, so half of `width` falls outside it; callers allow
// for that.
void draw_frame(cairo_t* cr, double x, double y, double w, double h, double width, double grey) {
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
}

void draw_circles(cairo_t* cr, double x, double y, int filled, int count, double diameter,
                  double step) {
    const double line = diameter * 0.11;
    cairo_set_source_rgb(cr, INK, INK, INK);
    cairo_set_line_width(cr, line);
    for (int i = 0; i < count; ++i) {
        double cx = x + diameter / 2 + i * step;
        // Otherwise cairo_arc would draw a line from any current point to the start of the circle.
        cairo_new_sub_path(cr);
        if (i < filled) {
            cairo_arc(cr, cx, y, diameter / 2, 0, 2 * M_PI);
            cairo_fill(cr);
        } else {
            // The radius is reduced by half the line, so the outer edge matches a solid circle's:
            // for a diameter of 6.6, 2.937 + 0.363 = 3.3.
            cairo_arc(cr, cx, y, (diameter - line) / 2, 0, 2 * M_PI);
            cairo_stroke(cr);
        }
    }
}

void draw_squares(cairo_t* cr, double x, double y, int filled, int count, double side,
                  double step) {
    const double line = side * 0.1;
    cairo_set_source_rgb(cr, INK, INK, INK);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    for (int i = 0; i < count; ++i) {
        double left = x + i * step;
        if (i < filled) {
            cairo_rectangle(cr, left, y - side / 2, side, side);
            cairo_fill(cr);
        } else {
            // Drawn inwards by half the line on each side, so empty and solid squares cover the
            // same area.
            cairo_rectangle(cr, left + line / 2, y - side / 2 + line / 2, side - line, side - line);
            cairo_stroke(cr);
        }
    }
}

double hershey_width(const std::vector<HersheyGlyph>& glyphs, const std::string& text,
                     double height) {
    double units = 0;
    for (char c : text) {
        const HersheyGlyph* g = glyph_of(glyphs, c);
        // A character without a glyph adds nothing, just as draw_hershey skips it without moving
        // on; the two must agree or centred lettering shifts.
        if (g != nullptr) units += g->right - g->left;
    }
    return units * height / HERSHEY_CAP;
}

void draw_hershey(cairo_t* cr, const std::vector<HersheyGlyph>& glyphs, const std::string& text,
                  double x, double baseline, double height, double line_width) {
    const double scale = height / HERSHEY_CAP;
    cairo_set_source_rgb(cr, INK, INK, INK);
    cairo_set_line_width(cr, line_width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (char c : text) {
        const HersheyGlyph* g = glyph_of(glyphs, c);
        if (g == nullptr) continue;
        for (const Polyline& stroke : g->strokes) {
            for (size_t i = 0; i < stroke.size(); ++i) {
                double px = x + (stroke[i].first - g->left) * scale;
                // Hershey's y grows downwards like cairo's. At a height of 33, y -12 lands 33
                // above the baseline and y 9 on it.
                double py = baseline + (stroke[i].second - HERSHEY_BASELINE) * scale;
                if (i == 0) {
                    cairo_move_to(cr, px, py);
                    // A segment of no length paints a dot thanks to the round cap; a move alone
                    // would paint nothing.
                    if (stroke.size() == 1) cairo_line_to(cr, px, py);  // a dot
                } else {
                    cairo_line_to(cr, px, py);
                }
            }
        }
        x += (g->right - g->left) * scale;
    }
    // All the letters form one path, stroked once here.
    cairo_stroke(cr);
}
