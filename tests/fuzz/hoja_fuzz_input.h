// SPDX-License-Identifier: GPL-3.0-or-later
// The input of noctila-hoja's fuzz targets: a save file's bytes, then the name of the file it
// came from.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "formats/save_file.h"
#include "hoja/hoja.h"
#include "model/character.h"

// The entry the bytes give: 0, or -1 when the loader refuses them. The save's bytes are
// copied to a block of exactly their size, so any read past them is caught.
inline int hoja_fuzz_entry(const uint8_t* data, size_t size, HojaEntry* e) {
    size_t save = size < SAVE_FILE_SIZE ? size : SAVE_FILE_SIZE;
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(save ? save : 1));
    for (size_t i = 0; i < save; ++i)
        bytes[i] = data[i];
    character_defaults(&e->record);
    int decoded = decode_character(bytes, save, &e->record);
    std::free(bytes);
    e->file.assign(reinterpret_cast<const char*>(data) + save, size - save);
    return decoded;
}
