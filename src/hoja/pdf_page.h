// SPDX-License-Identifier: GPL-3.0-or-later
// What the PDF's pages are drawn with, and the two kinds of page: the text page in a
// monospaced font and the designed sheet.
#pragma once

#include <pango/pangocairo.h>

#include <map>
#include <string>
#include <vector>

#include "hershey/hershey.h"
#include "model/character.h"

enum PdfFace { FACE_REGULAR, FACE_BOLD, FACE_ITALIC, FACE_COUNT };

// Cairo's context on the current page, the pango layout of the text page, the faces of the
// designed sheet and its texts already laid out (most recur on every page: shaping them
// once is most of the work saved), and the paper's size in points.
struct PdfCanvas {
    cairo_t* cr = nullptr;
    PangoLayout* layout = nullptr;
    PangoFontDescription* faces[FACE_COUNT] = {};
    std::map<std::string, PangoLayout*> laid_out;  // by face, size and text
    // The designed sheet's unchanging layer, by its number of advantage rows.
    std::map<int, cairo_surface_t*> forms;
    double width = 0, height = 0;
};

// The 57 lines of the text page as selectable text, filling the page with even margins.
void draw_text_page(PdfCanvas* canvas, const Character& record);

// The designed sheet; `gothic` holds the heading's Hershey letters (empty: the heading is
// set in the serif instead).
void draw_designed_page(PdfCanvas* canvas, const Character& record,
                        const std::vector<HersheyGlyph>& gothic);

// How many advantage rows the designed sheet gives the record: five, or as many as its rated
// disciplines or backgrounds, up to ten.
int advantage_rows_of(const Character& record);

// The Hershey font of the title picture's gothic letters.
inline constexpr const char* GOTHIC_FONT_FILE = "gothgrt.jhf";
