// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/sheet_reading.h"

#include <cstring>

#include "formats/sheet_labels.h"
#include "model/character.h"
#include "texts/texts.h"

namespace {

// Gathers the reading in `text`, closing each line with `end`. That pointer is borrowed, so the
// string behind it must outlive the object.
struct Lines {
    std::string text;
    const char* end;

    void add(const std::string& line) { text += line + end; }
    // A label as the pages draw it, its colon and blanks taken off, then ": " and the value.
    void labelled(const char* label, const std::string& value) {
        // The label is copied so that the catalogue's text stays as it is; the empty check guards
        // back() against a label made only of colons and blanks.
        std::string l = label;
        while (!l.empty() && (l.back() == ':' || l.back() == ' '))
            l.pop_back();
        add(l + ": " + value);
    }
    // The value is written as stored, even outside the scale, where sheet_dots would cap it.
    void rating(const char* label, int value, int scale) {
        labelled(label, std::to_string(value) + tr(TEXT_FORM_OF) + std::to_string(scale));
    }
};

// A bad index or a null entry gives an empty value, and the caller still reads out the label.
const char* name_in(const char* const* table, int count, int index) {
    return index >= 0 && index < count && table[index] != nullptr ? table[index] : "";
}

// An identity text the player left empty is not read at all.
void identity(Lines& out, TextId label, const char* value) {
    if (value[0] != 0) out.labelled(tr(label), value);
}

// A list of the sheet's advantages: only those with dots, as the sheet prints them.
void advantages(Lines& out, TextId heading, const int16_t* ratings, const char* const* names) {
    // The heading is added even when no rating is above 0.
    out.add(tr(heading));
    for (int i = 0; i < 10; ++i) {
        if (ratings[i] > 0) out.rating(names[i], ratings[i], TRAIT_MAX);
    }
}

}  // namespace

std::string sheet_reading(const Character& c, const char* line_end) {
    Lines out{{}, line_end};
    out.add(tr(TEXT_PAGE_IDENTITY));
    identity(out, TEXT_IDENTITY_NAME, c.name);
    out.labelled(tr(TEXT_IDENTITY_CLAN), name_in(clan_names, CLAN_COUNT, c.clan));
    out.labelled(tr(TEXT_IDENTITY_GENERATION), generation_ordinal(c.generation));
    out.labelled(tr(TEXT_IDENTITY_NATURE), name_in(nature_names, NATURE_COUNT, c.nature));
    out.labelled(tr(TEXT_IDENTITY_DEMEANOR), name_in(nature_names, NATURE_COUNT, c.demeanor));
    identity(out, TEXT_IDENTITY_HAVEN, c.haven);
    identity(out, TEXT_IDENTITY_CONCEPT, c.concept_);
    identity(out, TEXT_IDENTITY_CHRONICLE, c.chronicle);
    identity(out, TEXT_IDENTITY_BIRTH_YEAR, c.birth_year);
    identity(out, TEXT_IDENTITY_EMBRACE, c.embrace_date);
    identity(out, TEXT_IDENTITY_APPARENT_AGE, c.apparent_age);

    out.add(tr(TEXT_PAGE_ATTRIBUTES));
    // Group g covers attributes 3g to 3g + 2, so group 1 reads 3, 4 and 5.
    for (int g = 0; g < 3; ++g) {
        out.add(category_names[g]);
        for (int i = 3 * g; i < 3 * g + 3; ++i)
            out.rating(attribute_names[i], c.attributes[i], TRAIT_MAX);
    }
    // The sheet's own labels, so that the reading and the printed page name the abilities alike.
    const char* const* abilities = sheet_ability_labels();
    for (int g = 0; g < 3; ++g) {
        // The attribute groups come first in category_names, so ability group 0 is headed by entry
        // 3 and reads abilities 0 to 9.
        out.add(category_names[3 + g]);
        for (int i = 10 * g; i < 10 * g + 10; ++i)
            out.rating(abilities[i], c.abilities[i], TRAIT_MAX);
    }
    advantages(out, TEXT_PAGE_DISCIPLINES, c.disciplines, discipline_names);
    advantages(out, TEXT_PAGE_BACKGROUNDS, c.backgrounds, background_names);
    out.add(tr(TEXT_PAGE_VIRTUES));
    for (int i = 0; i < VIRTUE_COUNT; ++i)
        out.rating(virtue_names[i], c.virtues[i], TRAIT_MAX);
    // These three are given out of COUNTER_MAX, unlike the traits above.
    out.rating(tr(TEXT_TRAIT_HUMANITY), c.humanity, COUNTER_MAX);
    out.rating(tr(TEXT_TRAIT_WILLPOWER), c.willpower, COUNTER_MAX);
    out.rating(tr(TEXT_TRAIT_BLOOD_POOL), c.blood_pool, COUNTER_MAX);
    return out.text;
}
