// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a save file. The reader must never read outside them,
// and whatever it accepts must lie within the record's ranges.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "formats/save_file.h"
#include "model/character.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes, so any read past them is caught.
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(bytes, data, size);
    Character c;
    character_defaults(&c);
    if (decode_character(bytes, size, &c) == 0) {
        if (c.clan < 0 || c.clan >= CLAN_COUNT || c.nature < 0 || c.nature >= NATURE_COUNT ||
            c.primary_attributes < 0 || c.primary_attributes > 2 || std::strlen(c.name) > 22 ||
            std::strlen(c.apparent_age) > 13) {
            std::abort();
        }
    }
    std::free(bytes);
    return 0;
}
