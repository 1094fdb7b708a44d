// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/save_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/system.h"

namespace {

struct TextField {
    size_t offset;
    size_t stored;  // bytes in the file
    size_t buffer;  // bytes of the record's field
    char* (*field)(Character&);
};

// The long texts keep NAME_LENGTH characters and a NUL in the file, and have a byte more in
// the record; the short ones keep DATE_LENGTH and a NUL, their whole buffer.
constexpr size_t LONG_STORED = NAME_LENGTH + 1;
constexpr size_t LONG_BUFFER = sizeof Character::name;
constexpr size_t SHORT_STORED = DATE_LENGTH + 1;
constexpr size_t SHORT_BUFFER = sizeof Character::birth_year;

const TextField TEXTS[7] = {
    {25, LONG_STORED, LONG_BUFFER, [](Character& c) { return c.name; }},
    {47, LONG_STORED, LONG_BUFFER, [](Character& c) { return c.haven; }},
    {69, LONG_STORED, LONG_BUFFER, [](Character& c) { return c.chronicle; }},
    {91, LONG_STORED, LONG_BUFFER, [](Character& c) { return c.concept_; }},
    {113, SHORT_STORED, SHORT_BUFFER, [](Character& c) { return c.birth_year; }},
    {127, SHORT_STORED, SHORT_BUFFER, [](Character& c) { return c.embrace_date; }},
    {141, SHORT_STORED, SHORT_BUFFER, [](Character& c) { return c.apparent_age; }},
};

// The 85 numbers in file order, with the range each may hold in a record.
struct NumberField {
    int16_t* value;
    int low, high;
};

int number_fields(Character& c, NumberField* out) {
    int n = 0;
    auto add = [&](int16_t* v, int low, int high) { out[n++] = NumberField{v, low, high}; };
    add(&c.nature, 0, NATURE_COUNT - 1);
    add(&c.demeanor, 0, NATURE_COUNT - 1);
    add(&c.generation, 8, 13);
    add(&c.clan, 0, CLAN_COUNT - 1);
    for (int16_t& a : c.attributes)
        add(&a, 0, TRAIT_MAX);
    for (int16_t& a : c.abilities)
        add(&a, 0, TRAIT_MAX);
    for (int16_t& d : c.disciplines)
        add(&d, 0, TRAIT_MAX);
    for (int16_t& b : c.backgrounds)
        add(&b, 0, TRAIT_MAX);
    for (int16_t& v : c.virtues)
        add(&v, 1, TRAIT_MAX);
    add(&c.humanity, 2, COUNTER_MAX);
    add(&c.willpower, 1, COUNTER_MAX);
    add(&c.blood_pool, 1, COUNTER_MAX);
    for (int16_t& r : c.reserved)
        add(&r, -128, 127);  // read by nothing
    add(&c.primary_attributes, 0, 2);
    add(&c.secondary_attributes, 0, 2);
    add(&c.primary_abilities, 0, 2);
    add(&c.secondary_abilities, 0, 2);
    // A pool holds no more than the primary group's points.
    for (int16_t& p : c.attribute_pools)
        add(&p, 0, ATTRIBUTE_POINTS[0]);
    for (int16_t& p : c.ability_pools)
        add(&p, 0, ABILITY_POINTS[0]);
    add(&c.discipline_pool, 0, DISCIPLINE_POINTS);
    add(&c.background_pool, 0, BACKGROUND_POINTS);
    add(&c.virtue_pool, 0, VIRTUE_POINTS);
    add(&c.freebie_points, -128, FREEBIE_POINTS);  // may fall below 0 in the freebie stage
    return n;
}

constexpr long MAX_READ = 4096;  // a save file is 669 bytes; read no more than this

}  // namespace

void encode_character(const Character& record, const char* label, uint8_t out[SAVE_FILE_SIZE]) {
    std::memset(out, 0, SAVE_FILE_SIZE);
    std::memcpy(out, SAVE_MAGIC, 10);
    out[10] = 0x1A;
    std::strncpy(reinterpret_cast<char*>(out + 11), label, SLOT_LABEL_LENGTH);
    Character copy = record;
    for (const TextField& t : TEXTS) {
        const char* text = t.field(copy);
        size_t n = strnlen(text, t.stored - 1);
        std::memcpy(out + t.offset, text, n);  // the rest of the field stays NUL
    }
    NumberField fields[SAVE_VALUE_COUNT];
    int n = number_fields(copy, fields);
    uint8_t* block = out + SAVE_BLOCK_OFFSET;
    for (int i = 0; i < n; ++i)
        block[i] = static_cast<uint8_t>(*fields[i].value & 0xFF);
    std::memset(block + n, SAVE_FILLER, static_cast<size_t>(SAVE_BLOCK_SIZE - n));
}

int decode_character(const uint8_t* bytes, size_t size, Character* out) {
    for (const TextField& t : TEXTS) {
        if (t.offset >= size) break;
        char* text = t.field(*out);
        size_t n = std::min(t.stored, size - t.offset);
        std::memcpy(text, bytes + t.offset, n);
        if (n < t.stored) std::memset(text + n, 0, t.stored - n);
        // The text ends with its stored bytes at the latest: the long buffers have a byte
        // beyond them, the 14-byte ones end on their last.
        text[t.buffer - 1] = 0;
    }
    NumberField fields[SAVE_VALUE_COUNT];
    int n = number_fields(*out, fields);
    for (int i = 0; i < n; ++i) {
        size_t at = SAVE_BLOCK_OFFSET + static_cast<size_t>(i);
        if (at >= size) break;
        int16_t v = static_cast<int8_t>(bytes[at]);
        if (v < fields[i].low || v > fields[i].high) return -1;
        *fields[i].value = v;
    }
    return 0;
}

int read_slot_label(const char* file_name, char label[SLOT_LABEL_LENGTH + 1]) {
    FILE* f = dos_file_open(file_name, "rb");
    if (f == nullptr) return -1;
    uint8_t header[SAVE_HEADER_SIZE] = {};
    size_t n = std::fread(header, 1, sizeof header, f);
    bool failed = n == 0 && std::ferror(f);
    std::fclose(f);
    if (failed) return -1;
    std::memcpy(label, header + 11, SLOT_LABEL_LENGTH);
    label[SLOT_LABEL_LENGTH] = 0;
    return 0;
}

namespace {

// What `size` bytes of a file are, and whether `record` took their values: a file the
// program would load, whatever its header, unless a value is out of range or it is longer
// than a save file (two files joined: its first character would pass for the whole).
SaveFileStatus load_bytes(const uint8_t* bytes, size_t n, Character* record, bool* loaded) {
    *loaded = false;
    // Into a separate record first: a file with impossible values changes nothing.
    Character decoded;
    character_defaults(&decoded);
    bool in_range = decode_character(bytes, n, &decoded) == 0;
    if (in_range && n <= SAVE_FILE_SIZE) {
        *record = decoded;
        *loaded = true;
    }
    // The mark first: a picture or a text is foreign, whatever its bytes would give.
    if (n == 0) return SAVE_FILE_EMPTY;
    if (n < 11 || std::memcmp(bytes, SAVE_MAGIC, 10) != 0 || bytes[10] != 0x1A) {
        return SAVE_FILE_FOREIGN;
    }
    if (!in_range) return SAVE_FILE_OUT_OF_RANGE;
    if (n < SAVE_FILE_SIZE) return SAVE_FILE_SHORT;
    if (n > SAVE_FILE_SIZE) return SAVE_FILE_LONG;
    return SAVE_FILE_OK;
}

SaveFileStatus load_file(const char* file_name, Character* record, bool* loaded) {
    *loaded = false;
    errno = 0;
    FILE* f = dos_file_open(file_name, "rb");
    if (f == nullptr) return errno == ENOENT ? SAVE_FILE_MISSING : SAVE_FILE_UNREADABLE;
    static uint8_t bytes[MAX_READ];
    size_t n = std::fread(bytes, 1, sizeof bytes, f);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return SAVE_FILE_UNREADABLE;
    return load_bytes(bytes, n, record, loaded);
}

}  // namespace

SaveFileStatus load_character_file(const char* file_name, Character* record) {
    bool loaded;
    return load_file(file_name, record, &loaded);
}

SaveFileStatus load_character_bytes(const uint8_t* bytes, size_t size, Character* record) {
    bool loaded;
    return load_bytes(bytes, size, record, &loaded);
}

int read_character_file(const char* file_name, Character* record) {
    bool loaded;
    load_file(file_name, record, &loaded);
    return loaded ? 0 : -1;
}

int write_character_file(const char* file_name, const char* label, const Character& record) {
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(record, label, bytes);
    // The slot's file keeps the name it has on disk (PJ001.DAT from a DOS disk stays so).
    std::string target = dos_file_name(file_name);
    ReplacedFile out;
    if (replace_begin(target.c_str(), &out) != 0) return -1;
    if (std::fwrite(bytes, 1, sizeof bytes, out.file) != sizeof bytes) {
        replace_abort(&out);
        return -1;
    }
    return replace_commit(&out);
}
