// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the player reads or hears, by its key: tr(TEXT_STORAGE_LOAD) is "Cargar" in the
// Spanish catalogue. The catalogues are src/texts/LANGUAGE.txt; the build makes the keys
// (texts/text_ids.h) and the chosen language's table from them.
#pragma once

#include "texts/text_ids.h"

// The text in cp437, as the program shows and says it; "" for a key out of range.
const char* tr(TextId id);
// The same text in UTF-8, for what writes UTF-8 (the artwork's words, a host's window).
const char* tr_utf8(TextId id);

// The longest and shortest the text is in any catalogue (cp437 bytes): a fixed buffer or a
// fixed width checks these at compile time, so a translation that does not fit stops the build.
constexpr int text_longest(TextId id) {
    return TEXT_LONGEST[id];
}
constexpr int text_shortest(TextId id) {
    return TEXT_SHORTEST[id];
}
