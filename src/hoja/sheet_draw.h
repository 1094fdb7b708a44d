// SPDX-License-Identifier: GPL-3.0-or-later
// The designed sheet's drawing pieces: text that shrinks to its room, rules, boxes, rows of
// circles and squares, and lettering stroked from a Hershey font.
#pragma once

#include <string>
#include <vector>

#include "hoja/pdf_page.h"

enum TextAlign { ALIGN_LEFT, ALIGN_CENTRE, ALIGN_RIGHT };

// Greys only, so the sheet prints and photocopies well: 0 black, 1 white.
inline constexpr double INK = 0.0;
inline constexpr double LABEL_INK = 0.22;
inline constexpr double RULE_INK = 0.55;

// Width of UTF-8 `text` at `size` points.
double text_width(PdfCanvas* canvas, const std::string& text, PdfFace face, double size);

// Sets `text` with its baseline at `baseline`, starting at, centred on or ending at `x`,
// at `size` points, or smaller when that is wider than `room`: never cut, never past its
// room. Returns the width it took.
double draw_text(PdfCanvas* canvas, const std::string& text, PdfFace face, double size, double grey,
                 double x, double baseline, TextAlign align, double room);

void draw_rule(cairo_t* cr, double x1, double x2, double y, double width, double grey);
void draw_frame(cairo_t* cr, double x, double y, double w, double h, double width, double grey);

// `count` circles of `diameter` from `x` (the left edge of the first), `step` apart,
// centred on `y`; the first `filled` are solid. Likewise squares of side `side`.
void draw_circles(cairo_t* cr, double x, double y, int filled, int count, double diameter,
                  double step);
void draw_squares(cairo_t* cr, double x, double y, int filled, int count, double side, double step);

// Width of ASCII `text` in Hershey `glyphs` whose capitals are `height` tall.
double hershey_width(const std::vector<HersheyGlyph>& glyphs, const std::string& text,
                     double height);
// Strokes `text` from `x` on with its baseline at `baseline`, as vectors.
void draw_hershey(cairo_t* cr, const std::vector<HersheyGlyph>& glyphs, const std::string& text,
                  double x, double baseline, double height, double line_width);
