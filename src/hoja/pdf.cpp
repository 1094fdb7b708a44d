// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF: cairo draws, pango sets the text, so the page carries real text (selectable and
// searchable) in embedded fonts. One page per character, with a bookmark for each.
#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "common/text_codec.h"
#include "formats/sheet_format.h"
#include "hoja/hoja.h"
#include "hoja/messages.h"
#include "hoja/pdf_page.h"
#include "model/catalogue.h"

namespace {

constexpr int COLUMNS = 77;
constexpr double TEXT_MARGIN = 28.35;  // 1 cm on every side, inside what printers can reach
const char* const MONOSPACE = "DejaVu Sans Mono";
// The designed sheet's faces: a serif with every letter of Spanish, packaged by Debian.
const char* const FACES[FACE_COUNT] = {"DejaVu Serif", "DejaVu Serif Bold", "DejaVu Serif Italic"};

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The page's lines without their ends.
std::vector<std::string> lines_of(const std::string& page) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < page.size()) {
        size_t end = page.find('\n', at);
        if (end == std::string::npos) end = page.size();
        lines.push_back(page.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// How wide pango sets `columns` characters in the layout's font: it puts each character
// at a whole point, so a line is not `columns` times the font's own advance.
double set_width(PangoLayout* layout, int columns) {
    std::string line(static_cast<size_t>(columns), 'M');
    pango_layout_set_text(layout, line.data(), static_cast<int>(line.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width / double(PANGO_SCALE);
}

// The name a character goes by in the PDF's bookmarks and title.
std::string character_title(const Character& record) {
    std::string name = cp437_to_utf8_pictures(record.name);
    return name.empty() ? hoja_text(TEXT_HOJA_UNNAMED) : name;
}

// The document's title (the character's name when there is one character), author, subject
// and creator; its dates from SOURCE_DATE_EPOCH when that is set, so the same saves give the
// same bytes, else cairo's: now.
void set_metadata(cairo_surface_t* surface, const std::vector<HojaEntry>& entries) {
    std::string title =
        entries.size() == 1 ? character_title(entries[0].record) : hoja_text(TEXT_HOJA_PDF_TITLE);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR,
                                   hoja_text(TEXT_HOJA_PDF_AUTHOR));
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT,
                                   hoja_text(TEXT_HOJA_PDF_SUBJECT));
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                   (std::string("noctila-hoja ") + hoja_version()).c_str());
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == 0) return;
    char* end = nullptr;
    errno = 0;
    long long seconds = std::strtoll(epoch, &end, 10);
    if (errno != 0 || *end != 0 || seconds < 0) return;  // not a time: cairo's own date
    std::time_t when = static_cast<std::time_t>(seconds);
    std::tm utc;
    char date[32];
    if (gmtime_r(&when, &utc) == nullptr ||
        std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) {
        return;
    }
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, date);
}

// A bookmark per character, so a table's file finds each one by name and file.
void add_bookmark(cairo_surface_t* surface, const HojaEntry& e, int page_number) {
    std::string file = e.file == "-" ? hoja_text(TEXT_HOJA_STANDARD_INPUT) : file_name_utf8(e.file);
    std::string title = character_title(e.record) + " — " + file;
    std::string link = "page=" + std::to_string(page_number);
    cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, title.c_str(), link.c_str(),
                                  static_cast<cairo_pdf_outline_flags_t>(0));
}

}  // namespace

void draw_text_page(PdfCanvas* canvas, const Character& record) {
    PangoContext* context = pango_layout_get_context(canvas->layout);
    // The font's advance and line height at a reference size; both scale with the size.
    const double reference = 100.0;
    PangoFontDescription* font = pango_font_description_from_string(MONOSPACE);
    pango_font_description_set_absolute_size(font, reference * PANGO_SCALE);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, font, nullptr);
    double advance = pango_font_metrics_get_approximate_char_width(metrics) / double(PANGO_SCALE);
    double tall =
        (pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics)) /
        double(PANGO_SCALE);
    pango_font_metrics_unref(metrics);

    // The largest size at which 77 columns and 57 lines fit; the lines then share the whole
    // height and the block is centred across, so the margins are even.
    const double pitch = (canvas->height - 2 * TEXT_MARGIN) / SHEET_LINES;
    double size =
        reference * std::min((canvas->width - 2 * TEXT_MARGIN) / (COLUMNS * advance), pitch / tall);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(canvas->layout, font);
    pango_font_description_free(font);
    const double left = (canvas->width - set_width(canvas->layout, COLUMNS)) / 2;
    const double lead = (pitch - tall * size / reference) / 2;

    cairo_set_source_rgb(canvas->cr, 0, 0, 0);
    std::vector<std::string> lines = lines_of(page_text(record));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(' ') == std::string::npos) continue;
        pango_layout_set_text(canvas->layout, lines[i].data(), static_cast<int>(lines[i].size()));
        cairo_move_to(canvas->cr, left, TEXT_MARGIN + static_cast<double>(i) * pitch + lead);
        pango_cairo_show_layout(canvas->cr, canvas->layout);
    }
}

int export_pdf(const std::vector<HojaEntry>& entries, HojaPaper paper, HojaStyle style,
               std::string* out, std::string* error) {
    load_trait_names();  // as the other formats do: the sheet names the record's traits
    PdfCanvas canvas;
    // Points: A4 is 210 x 297 mm, Letter 8.5 x 11 inches.
    canvas.width = paper == PAPER_LETTER ? 612.0 : 595.2756;
    canvas.height = paper == PAPER_LETTER ? 792.0 : 841.8898;
    out->clear();
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append, out, canvas.width, canvas.height);
    set_metadata(surface, entries);
    canvas.cr = cairo_create(surface);

    // Outlines and positions must not be rounded to the device grid: the columns must line up
    // and a text measured at one size must take the same room when set at it.
    canvas.layout = pango_cairo_create_layout(canvas.cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(canvas.layout), options);
    cairo_font_options_destroy(options);
    for (int f = 0; f < FACE_COUNT; ++f)
        canvas.faces[f] = pango_font_description_from_string(FACES[f]);

    // The gothic letters of the title picture, read once for all the pages. Without the
    // Hershey fonts the heading is set in the serif: the sheet is still worth having.
    std::vector<HersheyGlyph> gothic;
    if (style == STYLE_SHEET &&
        read_hershey(hershey_dir() + "/" + GOTHIC_FONT_FILE, &gothic) != 0) {
        gothic.clear();
    }

    // A tagged PDF: the document, a section for each character's page.
    cairo_tag_begin(canvas.cr, "Document", nullptr);
    int page_number = 0;
    for (const HojaEntry& e : entries) {
        ++page_number;
        cairo_tag_begin(canvas.cr, "Sect", nullptr);
        if (style == STYLE_SHEET) {
            draw_designed_page(&canvas, e.record, gothic);
        } else {
            draw_text_page(&canvas, e.record);
        }
        cairo_tag_end(canvas.cr, "Sect");
        add_bookmark(surface, e, page_number);
        cairo_show_page(canvas.cr);
    }
    cairo_tag_end(canvas.cr, "Document");
    for (auto& [rows, form] : canvas.forms)
        cairo_surface_destroy(form);
    for (auto& [key, layout] : canvas.laid_out)
        g_object_unref(layout);
    for (PangoFontDescription* face : canvas.faces)
        pango_font_description_free(face);
    g_object_unref(canvas.layout);
    cairo_destroy(canvas.cr);
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = hoja_message(TEXT_HOJA_PDF_FAILED, {cairo_status_to_string(status)});
        return -1;
    }
    return 0;
}
