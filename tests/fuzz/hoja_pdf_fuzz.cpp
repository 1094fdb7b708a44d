// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a save file, through noctila-hoja's PDF, the designed sheet
// and the text page in turn, on either paper; the bytes past a save file's size are the name
// of the file it came from, which goes into the bookmark. Whatever the loader accepts must
// make a PDF.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hoja_fuzz_input.h"

// The font libraries keep their caches for the whole process on purpose (as noctila-hoja's
// own main() tells the leak checker).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\n"
           "leak:libglib\nleak:libgobject\nleak:libpixman\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HojaEntry e;
    if (hoja_fuzz_entry(data, size, &e) != 0) return 0;
    // The last byte picks the page and the paper, so both are fuzzed alike.
    uint8_t pick = size > 0 ? data[size - 1] : 0;
    HojaStyle style = pick & 1 ? STYLE_TEXT : STYLE_SHEET;
    HojaPaper paper = pick & 2 ? PAPER_LETTER : PAPER_A4;
    std::string pdf, error;
    if (export_pdf({e}, paper, style, &pdf, &error) != 0 || pdf.rfind("%PDF-", 0) != 0) {
        std::abort();
    }
    return 0;
}
