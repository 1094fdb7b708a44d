// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a save file, through noctila-hoja's text, DOS and JSON
// pages; the bytes past a save file's size are the name of the file it came from. Whatever
// the loader accepts must give 57 lines of text, the program's own bytes and JSON that reads
// back.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "hoja_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HojaEntry e;
    if (hoja_fuzz_entry(data, size, &e) != 0) return 0;
    e.label = file_name_utf8(e.file);
    std::vector<HojaEntry> entries = {e, e};
    std::string text = export_text({e});
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    if (lines != 57) std::abort();
    if (export_dos({e}) != page_dos(e.record)) std::abort();
    if (export_text(entries).find('\f') == std::string::npos) std::abort();
    for (bool as_array : {false, true}) {
        if (!nlohmann::json::accept(export_json(entries, as_array))) std::abort();
    }
    return 0;
}
