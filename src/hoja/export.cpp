// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "common/text_codec.h"
#include "formats/sheet_format.h"
#include "hoja/hoja.h"
#include "host/system.h"
#include "model/catalogue.h"

namespace {

using Json = nlohmann::ordered_json;

// Texts headed for the JSON pass through here, since its strings must be UTF-8. page_text uses
// cp437_to_utf8_pictures instead.
std::string utf8(const char* cp437) {
    return cp437_to_utf8(cp437);
}

// A table of ratings with the name of each, in the record's order.
Json rated(const int16_t* ratings, const char* const* names, int count) {
    // Starting from an array makes a `count` of 0 come out as [], not null.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"name", utf8(names[i])}, {"rating", ratings[i]}});
    return list;
}

// Bare values for fields that have no table of names; `count` must not exceed the array's length.
Json numbers(const int16_t* values, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(values[i]);
    return list;
}

// The index comes from the record, so it is checked before the table is read; outside 0 to count -
// 1 the name is empty.
const char* name_in(const char* const* table, int count, int index) {
    return index >= 0 && index < count ? table[index] : "";
}

Json entry_json(const HojaEntry& e) {
    const Character& c = e.record;
    Json j;
    j["file"] = file_name_utf8(e.file);
    j["label"] = e.label;
    j["name"] = utf8(c.name);
    j["haven"] = utf8(c.haven);
    j["chronicle"] = utf8(c.chronicle);
    j["concept"] = utf8(c.concept_);
    j["birth_year"] = utf8(c.birth_year);
    j["embrace_date"] = utf8(c.embrace_date);
    j["apparent_age"] = utf8(c.apparent_age);
    j["nature"] = c.nature;
    j["nature_name"] = utf8(name_in(nature_names, NATURE_COUNT, c.nature));
    j["demeanor"] = c.demeanor;
    j["demeanor_name"] = utf8(name_in(nature_names, NATURE_COUNT, c.demeanor));
    j["generation"] = c.generation;
    j["clan"] = c.clan;
    j["clan_name"] = utf8(name_in(clan_names, CLAN_COUNT, c.clan));
    j["attributes"] = rated(c.attributes, attribute_names, ATTRIBUTE_COUNT);
    j["abilities"] = rated(c.abilities, ability_names, ABILITY_COUNT);
    j["disciplines"] = rated(c.disciplines, discipline_names, DISCIPLINE_COUNT);
    j["backgrounds"] = rated(c.backgrounds, background_names, BACKGROUND_COUNT);
    j["virtues"] = rated(c.virtues, virtue_names, VIRTUE_COUNT);
    j["humanity"] = c.humanity;
    j["willpower"] = c.willpower;
    j["blood_pool"] = c.blood_pool;
    j["reserved"] = numbers(c.reserved, 2);
    // Attribute categories are entries 0-2 of the category names, ability ones 3-5.
    j["primary_attributes"] = c.primary_attributes;
    j["primary_attributes_name"] = utf8(name_in(category_names, 3, c.primary_attributes));
    j["secondary_attributes"] = c.secondary_attributes;
    j["secondary_attributes_name"] = utf8(name_in(category_names, 3, c.secondary_attributes));
    j["primary_abilities"] = c.primary_abilities;
    j["primary_abilities_name"] = utf8(name_in(category_names + 3, 3, c.primary_abilities));
    j["secondary_abilities"] = c.secondary_abilities;
    j["secondary_abilities_name"] = utf8(name_in(category_names + 3, 3, c.secondary_abilities));
    j["attribute_pools"] = numbers(c.attribute_pools, 3);
    j["ability_pools"] = numbers(c.ability_pools, 3);
    j["discipline_pool"] = c.discipline_pool;
    j["background_pool"] = c.background_pool;
    j["virtue_pool"] = c.virtue_pool;
    j["freebie_points"] = c.freebie_points;
    return j;
}

// The length of the UTF-8 character at `at`: 1 to 4, or 0 when its bytes are no character
// (a stray continuation byte, a cut or overlong sequence, a surrogate, past U+10FFFF).
size_t utf8_sequence_length(const std::string& s, size_t at) {
    unsigned char lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) return 1;
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || at + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 0;
    }
    unsigned char second = static_cast<unsigned char>(s[at + 1]);
    if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
    if (lead == 0xED && second >= 0xA0) return 0;  // a surrogate
    if (lead == 0xF0 && second < 0x90) return 0;   // overlong
    if (lead == 0xF4 && second >= 0x90) return 0;  // past U+10FFFF
    return length;
}

// A save piped in: read as a file is, one byte past a save file's size to tell a longer one.
SaveFileStatus read_standard_input(HojaEntry* entry) {
    uint8_t bytes[SAVE_FILE_SIZE + 1];
    size_t n = std::fread(bytes, 1, sizeof bytes, stdin);
    if (std::ferror(stdin) != 0) return SAVE_FILE_UNREADABLE;
    SaveFileStatus s = load_character_bytes(bytes, n, &entry->record);
    if (s != SAVE_FILE_OK) return s;
    char label[SLOT_LABEL_LENGTH + 1] = {};
    std::memcpy(label, bytes + 11, SLOT_LABEL_LENGTH);
    entry->file.assign(1, '-');  // GCC 12 at -O3 warns falsely (-Wrestrict) of = "-"
    entry->label = utf8(label);
    return SAVE_FILE_OK;
}

}  // namespace

std::string file_name_utf8(const std::string& name) {
    std::string out;
    size_t i = 0;
    while (i < name.size()) {
        size_t length = utf8_sequence_length(name, i);
        unsigned char lead = static_cast<unsigned char>(name[i]);
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // the replacement character, one for each byte
            ++i;
        } else if (lead < 32 || lead == 127) {
            out += cp437_to_utf8_pictures(name.substr(i, 1));
            ++i;
        } else {
            out.append(name, i, length);
            i += length;
        }
    }
    return out;
}

SaveFileStatus read_entry(const char* file_name, HojaEntry* entry) {
    load_trait_names();
    if (std::string_view(file_name) == "-") return read_standard_input(entry);
    // In any letter case, in the folder the path names as in the current one.
    std::string on_disk = dos_path_name(file_name);
    SaveFileStatus s = load_character_file(on_disk.c_str(), &entry->record);
    if (s != SAVE_FILE_OK) return s;
    char label[SLOT_LABEL_LENGTH + 1] = {};
    if (read_slot_label(on_disk.c_str(), label) != 0) return SAVE_FILE_UNREADABLE;
    entry->file = on_disk;
    entry->label = utf8(label);
    return SAVE_FILE_OK;
}

std::vector<std::string> slot_files_here() {
    std::vector<std::string> files;
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        char name[SLOT_FILE_NAME_SIZE];
        slot_file_name(slot, name);
        // Missing slots are skipped, so a place in the list is not a slot number: if slot 1 has no
        // file and slot 2 has one, slot 2 is entry 0.
        if (dos_file_exists(name)) files.push_back(dos_file_name(name));
    }
    return files;
}

std::string page_dos(const Character& record) {
    load_trait_names();
    return format_sheet(record, "\r\n");
}

std::string page_text(const Character& record) {
    load_trait_names();
    std::string page = format_sheet(record, "\n");
    // A save file's texts may hold control bytes (an escape sequence, a line feed). They are
    // told apart from the page's own line ends by the same page made with each of them a
    // letter, and shown as their pictures, as on the DOS screen.
    Character plain = record;
    // Each control byte is replaced by exactly one byte, so positions in the two pages stay
    // comparable. For a name "A\nB" the copy holds "AxB": at that place `page` has a line feed and
    // `ends` an x.
    for (char* text : {plain.name, plain.haven, plain.chronicle, plain.concept_, plain.birth_year,
                       plain.embrace_date, plain.apparent_age}) {
        for (char* c = text; *c != 0; ++c) {
            // Without the cast, accented cp437 letters would be negative where char is signed, and
            // would count as controls.
            if (static_cast<unsigned char>(*c) < 32 || *c == 127) *c = 'x';
        }
    }
    std::string ends = format_sheet(plain, "\n");
    size_t from = !page.empty() && page[0] == '\r' ? 1 : 0;  // the DOS printer's lone CR
    std::string out;
    size_t run = from;
    // `i` goes one past the last byte so that whatever follows the last line end is still written
    // out.
    for (size_t i = from; i <= page.size(); ++i) {
        // Only a line feed found at the same place in both pages ends the run; one from the
        // record's texts stays inside it.
        if (i < page.size() && !(page[i] == '\n' && i < ends.size() && ends[i] == '\n')) continue;
        out += cp437_to_utf8_pictures(std::string_view(page).substr(run, i - run));
        // The line end is added after the conversion, which would otherwise turn it into a picture
        // too.
        if (i < page.size()) out += '\n';
        run = i + 1;
    }
    return out;
}

std::string export_dos(const std::vector<HojaEntry>& entries) {
    std::string out;
    for (const HojaEntry& e : entries)
        out += page_dos(e.record);
    return out;
}

std::string export_text(const std::vector<HojaEntry>& entries) {
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Only between pages: two entries give one form feed, one entry gives none.
        if (i > 0) out += '\f';
        out += page_text(entries[i].record);
    }
    return out;
}

std::string export_json(const std::vector<HojaEntry>& entries, bool as_array) {
    load_trait_names();
    Json all = Json::array();
    for (const HojaEntry& e : entries)
        all.push_back(entry_json(e));
    // Without `as_array` only the first entry is written, so several entries need it set. An empty
    // list gives [] either way, as there is no first element to take.
    const Json& doc = as_array || all.empty() ? all : all[0];
    // Replacing bad UTF-8 instead of throwing; the texts come through iconv, so none is bad.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
