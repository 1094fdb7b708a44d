// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/texts.h"

// Defined by the language's table, generated: the program links the chosen one; a test may
// link another ahead of the core, and then this library's table is not taken.
extern const char* const TEXT_TABLE[TEXT_COUNT];
extern const char* const TEXT_TABLE_UTF8[TEXT_COUNT];

const char* tr(TextId id) {
    return id >= 0 && id < TEXT_COUNT ? TEXT_TABLE[id] : "";
}

const char* tr_utf8(TextId id) {
    return id >= 0 && id < TEXT_COUNT ? TEXT_TABLE_UTF8[id] : "";
}
