// SPDX-License-Identifier: GPL-3.0-or-later
// The save-file bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "formats/save_file.h"
#include "model/character.h"
#include "support/records.h"
#include "support/test_folder.h"

namespace {

// A record whose every number differs from the others where the ranges allow.
Character distinct_record() {
    // Starting from character_defaults gives the fields not set below a known value, so a later
    // comparison doesn't read leftovers.
    Character c;
    character_defaults(&c);
    std::strcpy(c.name, "Nombre de veintiuno.x");  // 21 characters
    std::strcpy(c.haven, "Refugio");
    std::strcpy(c.chronicle, "Cr\xa2nica");
    std::strcpy(c.concept_, "Concepto");
    // Thirteen characters and the NUL make 14 bytes, the full width of this field: fixture_file
    // puts the birth year at 113 and the next text at 127.
    std::strcpy(c.birth_year, "1234567890123");  // 13 characters
    std::strcpy(c.embrace_date, "1900");
    std::strcpy(c.apparent_age, "30");
    c.nature = 21;
    c.demeanor = 20;
    // 8 is the highest clan that loads: RoundTripOfEveryField reads it back, and
    // BadFilesNeverChangeTheRecord has 9 refused.
    c.clan = 8;
    fill_distinct_numbers(&c);
    return c;
}

// The slot number is padded with zeros to three digits, so slots 1 and 20 both give nine
// characters and the buffer needs at least ten bytes.
TEST(SaveFile, SlotNames) {
    char name[SLOT_FILE_NAME_SIZE];
    slot_file_name(1, name);
    EXPECT_STREQ(name, "pj001.dat");
    slot_file_name(20, name);
    EXPECT_STREQ(name, "pj020.dat");
}

// The record is first encoded in memory and checked at fixed offsets. The same label and record
// then go through write_character_file, whose output must begin with those very bytes.
TEST(SaveFile, TheSlotThreeExample) {
    Character c;
    character_defaults(&c);
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(c, "Ana", bytes);
    // The literal is split because a hex escape takes every hex digit that follows: joined, \x1A
    // would swallow the A of "Ana". The 14 bytes are 11 of header and 3 of label.
    EXPECT_EQ(std::memcmp(bytes,
                          "PJ-NOCTILA\x1A"
                          "Ana",
                          14),
              0);
    EXPECT_EQ(bytes[14], 0);
    // The numbers sit one byte each from offset 155. Index 2 is the generation, index 4 the first
    // attribute, and index 84 lands on 239, the last one.
    EXPECT_EQ(bytes[155 + 2], 13);  // generation
    EXPECT_EQ(bytes[155 + 4], 1);   // attributes start at 1
    EXPECT_EQ(bytes[239], 15);      // freebie_points, last of the 85 values
    // From 240 to the end the file is filler, which has to be written too, since the size is fixed
    // at 669 bytes.
    for (int i = 240; i < SAVE_FILE_SIZE; ++i)
        ASSERT_EQ(bytes[i], 0xFA) << i;

    TempFolder dir;
    // The writer gets a bare file name, which resolves against the current directory. That
    // directory belongs to the whole process, so it is put back before the checks go on.
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    EXPECT_EQ(write_character_file("pj003.dat", "Ana", c), 0);
    std::filesystem::current_path(old);
    std::string file = dir.read("pj003.dat");
    ASSERT_EQ(file.size(), 669u);
    EXPECT_EQ(std::memcmp(file.data(), bytes, SAVE_FILE_SIZE), 0);
    // Only the slot file is left: the temporary one was renamed into place.
    int entries = 0;
    // is_regular_file adds 1 or 0, so a temporary file left beside the slot file would make the
    // count 2.
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST(SaveFile, RoundTripOfEveryField) {
    Character c = distinct_record();
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(c, "Etiqueta-11", bytes);
    EXPECT_EQ(bytes[239], 0xFF);  // -1 in one byte
    // The target starts with defaults that differ from the source, such as generation 13 against 8
    // and freebie points 15 against -1, so a field the decoder skips shows up.
    Character back;
    character_defaults(&back);
    ASSERT_EQ(decode_character(bytes, sizeof bytes, &back), 0);
    EXPECT_TRUE(same_record(c, back));
    // The byte 0xFF has to come back as -1 and not 255, so the decoder must treat it as signed.
    EXPECT_EQ(back.freebie_points, -1);
    EXPECT_EQ(back.generation, 8);
    EXPECT_EQ(back.clan, 8);
}

// A file laid out byte by byte from the format, not by our writer.
std::string fixture_file() {
    // The zero fill ends every text: the copies below bring no NUL of their own.
    std::string f(669, '\0');
    std::memcpy(&f[0], "PJ-NOCTILA\x1AVampiro", 18);
    // The four fields from 25 are 22 bytes apart, and the three from 113 are 14 apart, which ends
    // the texts at 155, where the numbers start.
    std::memcpy(&f[25], "Drusila", 7);
    std::memcpy(&f[47], "Londres", 7);
    std::memcpy(&f[69], "La corte", 8);
    std::memcpy(&f[91], "Profeta", 7);
    std::memcpy(&f[113], "1840", 4);
    std::memcpy(&f[127], "1860", 4);
    std::memcpy(&f[141], "20", 2);
    // The order is the format. Abilities start at index 13, so abilities[29] is index 42, file
    // offset 197, and holds the 1 that the loading test expects.
    const uint8_t block[85] = {
        16, 17, 12, 2,                 // nature, demeanour, generation, clan
        2,  3,  2,  3, 2, 1, 4, 2, 1,  // attributes
        0,  1,  2,  3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1,  // abilities 0-17
        2,  3,  0,  1, 2, 3, 0, 1, 2, 3, 0, 1,                    // abilities 18-29
        0,  1,  0,  2, 0, 0, 0, 0, 0, 0,                          // disciplines
        1,  0,  0,  0, 1, 0, 0, 3, 0, 0,                          // backgrounds
        2,  3,  4,                                                // virtues
        5,  4,  6,                                                // humanity, willpower, blood
        0,  0,                                                    // reserved
        2,  0,  2,  1,                                            // priorities
        0,  0,  0,  0, 0, 0,                                      // pools
        0,  0,  0,                                                //
        4,                                                        // freebie points
    };
    for (int i = 0; i < 85; ++i)
        f[155 + i] = static_cast<char>(block[i]);
    for (int i = 240; i < 669; ++i)
        f[i] = static_cast<char>(0xFA);
    return f;
}

// The disk holds PJ007.DAT while the readers ask for pj007.dat, so the lookup has to ignore case
// even where the file system doesn't.
TEST(SaveFile, AFileLaidOutByHandLoads) {
    TempFolder dir;
    dir.write("PJ007.DAT", fixture_file());  // as a DOS disk names it
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    Character c;
    character_defaults(&c);
    char label[12];
    EXPECT_EQ(read_slot_label("pj007.dat", label), 0);
    EXPECT_EQ(read_character_file("pj007.dat", &c), 0);
    std::filesystem::current_path(old);
    EXPECT_STREQ(label, "Vampiro");
    EXPECT_STREQ(c.name, "Drusila");
    EXPECT_STREQ(c.concept_, "Profeta");
    EXPECT_STREQ(c.apparent_age, "20");
    EXPECT_EQ(c.nature, 16);
    EXPECT_EQ(c.generation, 12);
    EXPECT_EQ(c.clan, 2);
    EXPECT_EQ(c.attributes[6], 4);
    EXPECT_EQ(c.abilities[29], 1);
    EXPECT_EQ(c.disciplines[3], 2);
    EXPECT_EQ(c.backgrounds[7], 3);
    EXPECT_EQ(c.virtues[2], 4);
    EXPECT_EQ(c.blood_pool, 6);
    EXPECT_EQ(c.primary_abilities, 2);
    EXPECT_EQ(c.freebie_points, 4);
}

TEST(SaveFile, TheLabelComesOnlyFromHeaderBytes11To21) {
    std::string f = fixture_file();
    // Fourteen letters fill bytes 11 to 24, right up to the name at 25. The reader must stop after
    // the eleventh, K, and add the NUL itself, which is why the label buffer has 12 bytes.
    std::memcpy(&f[11], "ABCDEFGHIJKLMN", 14);  // no NUL within the label's bytes
    TempFolder dir;
    dir.write("pj001.dat", f);
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    char label[12];
    EXPECT_EQ(read_slot_label("pj001.dat", label), 0);
    std::filesystem::current_path(old);
    EXPECT_STREQ(label, "ABCDEFGHIJK");
}

TEST(SaveFile, BadFilesNeverChangeTheRecord) {
    std::string good = fixture_file();
    // Each row changes one thing in its own copy of the good file. The loads flag says whether the
    // reader should return 0, and the text names the row in a failure.
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"out-of-range clan",
         [&] {
             std::string f = good;
             f[155 + 3] = 9;
             return f;
         }(),
         false},
        {"negative nature",
         [&] {
             std::string f = good;
             f[155] = '\xff';
             return f;
         }(),
         false},
        {"category 3",
         [&] {
             std::string f = good;
             // Index 71 is the first of the four priorities; the good file has 2 there and loads.
             f[155 + 71] = 3;
             return f;
         }(),
         false},
        {"generation 7",
         [&] {
             std::string f = good;
             // One below 8, the generation that RoundTripOfEveryField loads.
             f[155 + 2] = 7;
             return f;
         }(),
         false},
        {"attribute 6",
         [&] {
             std::string f = good;
             f[155 + 4] = 6;
             return f;
         }(),
         false},
        {"freebie points 16",
         [&] {
             std::string f = good;
             f[239] = 16;
             return f;
         }(),
         false},
        {"freebie points -3",
         [&] {
             std::string f = good;
             // 0xFD is -3 as a signed byte. Freebie points may be negative, so this row loads,
             // unlike the 16 above.
             f[239] = '\xfd';
             return f;
         }(),
         true},
        {"zero length", "", true},
        {"texts only", good.substr(0, 100), true},
        {"cut in the block", good.substr(0, 160), true},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("pj001.dat", c.bytes);
        std::string old = std::filesystem::current_path();
        std::filesystem::current_path(dir.path);
        // The record holds distinct values before the read, so a reader that stored some fields
        // and then refused the file would fail the comparison.
        Character record = distinct_record();
        Character before = record;
        int r = read_character_file("pj001.dat", &record);
        std::filesystem::current_path(old);
        EXPECT_EQ(r == 0, c.loads) << c.what;
        if (!c.loads) {
            EXPECT_TRUE(same_record(record, before)) << c.what;
        }
    }
    // A short file loads as far as its bytes go; what it lacks takes the defaults.
    TempFolder dir;
    // 160 bytes reach offset 159, which is index 4 of the numbers.
    dir.write("pj001.dat", good.substr(0, 160));
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    // Since the record isn't at its defaults, the 1 and the 15 expected below must be put there by
    // the reader: freebie_points was -1 before.
    Character record = distinct_record();
    ASSERT_EQ(read_character_file("pj001.dat", &record), 0);
    std::filesystem::current_path(old);
    EXPECT_STREQ(record.name, "Drusila");
    EXPECT_EQ(record.clan, 2);             // within the bytes
    EXPECT_EQ(record.attributes[0], 2);    // offset 159, the last byte read
    EXPECT_EQ(record.attributes[1], 1);    // beyond: the default
    EXPECT_EQ(record.freebie_points, 15);  // beyond: the default
}

TEST(SaveFile, RandomBytesNeverCrashTheReader) {
    // The fixed seed gives the same 300 inputs on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        // Sizes run from 0 to 799, on both sides of the full 669. At size 0 the pointer may be
        // null and must not be read.
        std::vector<uint8_t> bytes(rng() % 800);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(rng());
        Character c;
        character_defaults(&c);
        // The result is ignored because either answer will do. What counts is that the texts still
        // end within their fields, and after a refusal they are the defaults set above.
        decode_character(bytes.data(), bytes.size(), &c);
        EXPECT_LT(std::strlen(c.name), 23u);
        EXPECT_LT(std::strlen(c.birth_year), 14u);
    }
}

}  // namespace
