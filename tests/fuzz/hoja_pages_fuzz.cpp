// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a save file, through noctila-hoja's text, DOS and JSON
// pages; the bytes past a save file's size are the name of the file it came from. Whatever
// the loader accepts must give 57 lines of text, the program's own bytes and JSON that reads
// back.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "formats/save_file.h"
#include "hoja/hoja.h"
#include "model/character.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the save's bytes, so any read past them is caught.
    size_t save = size < SAVE_FILE_SIZE ? size : SAVE_FILE_SIZE;
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(save ? save : 1));
    for (size_t i = 0; i < save; ++i)
        bytes[i] = data[i];
    HojaEntry e;
    character_defaults(&e.record);
    int decoded = decode_character(bytes, save, &e.record);
    std::free(bytes);
    if (decoded != 0) return 0;
    e.file.assign(reinterpret_cast<const char*>(data) + save, size - save);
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
