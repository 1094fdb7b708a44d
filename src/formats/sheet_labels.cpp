// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/sheet_labels.h"

#include <algorithm>
#include <array>

#include "texts/texts.h"

// Copies the catalogue's ability names on the first call, replaces the streetwise one with the
// sheet's, and hands every call the same static array.
const char* const* sheet_ability_labels() {
    static const std::array<const char*, ABILITY_COUNT> labels = [] {
        std::array<const char*, ABILITY_COUNT> t{};
        std::copy(ability_names, ability_names + ABILITY_COUNT, t.begin());
        t[STREETWISE_ABILITY] = tr(TEXT_SHEET_STREETWISE);
        return t;
    }();
    return labels.data();
}
