// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are not what the program expects: a font of the widest glyphs, FIFOs in place of
// files, a full disk under a sheet, the program's own files typed as a sheet's name, linked
// and unwritable slot files, accented sheet names, damaged resource files.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "common/text_codec.h"
#include "formats/own_file_check.h"
#include "formats/save_file.h"
#include "graphics/graphics.h"
#include "host/dos_keys.h"
#include "host/system.h"
#include "model/character.h"
#include "shell/main_menu.h"
#include "support/chr_fixture.h"
#include "support/message_boxes.h"
#include "support/player_scripts.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"

namespace {

// Every character 32..255 as wide as a width byte can say (255 units: 255 pixels at size
// 4), with one stroke each. It passes the font check. (Also a seed for the font fuzzer.)
std::string widest_chr() {
    std::vector<FixtureGlyph> glyphs;
    for (int c = 32; c < 256; ++c)
        glyphs.push_back({c, 255, {{'M', 0, 0}, {'D', 63, 40}}});
    return chr_fixture(glyphs, 40, -10);
}

struct Options {
    long file_size_limit = -1;  // writes past it fail, as on a full disk
    bool as_nobody = false;     // run as a user who may not write root's files
};

void report_state() {
    scripted_report("name", character.name);
}

// Plays `s` from the main menu in `dir`. A run that hangs (in open, on a FIFO) is ended by
// an alarm, which the test sees as a signal.
RunResult play(const Script& s, const TempFolder& dir, Options o = {}) {
    return run_scenario(s, dir.path, [o] {
        alarm(20);
        if (o.file_size_limit >= 0) {
            // The signal as a shell leaves it; the set-up of main() must keep it from ending us.
            std::signal(SIGXFSZ, SIG_DFL);
            system_set_up_process();
            rlimit r{static_cast<rlim_t>(o.file_size_limit),
                     static_cast<rlim_t>(o.file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        if (o.as_nobody && geteuid() == 0) {
            // Root writes any file; the user "nobody" does not.
            if (setgid(65534) != 0 || setuid(65534) != 0) scripted_report("nobody", "failed");
        }
        scripted_at_end(report_state);
        main_menu();
    });
}

// Whether the snapshot shows the message box of `message` (cp437), read from the screen.
bool shows_box(const RunResult& r, const std::string& snapshot, const char* message) {
    return box_message(r, snapshot) == cp437_to_utf8(message);
}

// With a character, to the file-name dialog of the print command.
Script to_file_name() {
    Script s = with_character();
    s.key('i').key(ENTER).key(ENTER);
    return s;
}

std::string save_file_of(const char* name, const char* label) {
    Character c;
    character_defaults(&c);
    std::strcpy(c.name, name);
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(c, label, bytes);
    return std::string(reinterpret_cast<char*>(bytes), SAVE_FILE_SIZE);
}

int temp_files_in(const std::string& folder) {
    int n = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(folder))
        n += e.path().filename().string().rfind(".noctila", 0) == 0;
    return n;
}

bool is_fifo(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

const char* const CANNOT_CREATE_SHEET = "Error al crear el archivo";

// ---- a font of the widest glyphs ---------------------------------------------------------

TEST(WideFont, EscAndNoAtTheMenuPutTheMenuBack) {
    TempFolder dir;
    lay_out_game(dir);
    dir.write("noctila.chr", widest_chr());
    Script s;
    s.key(ESC).snapshot("question").key('n').snapshot("menu");
    RunResult r = play(s, dir);
    ASSERT_EQ(r.signal, 0);
    ASSERT_NE(r.find("menu"), nullptr);
    EXPECT_EQ(r.find("menu")->pixels, expected_menu(1));
    // While it was open, the box covered rows 80 to 130 only.
    const std::vector<uint8_t>& open = r.find("question")->pixels;
    std::vector<uint8_t> menu = expected_menu(1);
    EXPECT_TRUE(std::equal(open.begin(), open.begin() + 80 * 320, menu.begin()));
    EXPECT_TRUE(std::equal(open.begin() + 131 * 320, open.end(), menu.begin() + 131 * 320));
    EXPECT_EQ(open[100 * 320 + 0], COLOUR_LIGHT_EDGE);   // cut at the left edge
    EXPECT_EQ(open[100 * 320 + 319], COLOUR_DARK_EDGE);  // and at the right
}

// Glyphs of width 0 whose strokes still reach far: the boxes are then narrower than their
// buttons.
std::string narrowest_chr() {
    std::vector<FixtureGlyph> glyphs;
    for (int c = 32; c < 256; ++c)
        glyphs.push_back({c, 0, {{'M', 0, -60}, {'D', 63, 63}}});
    return chr_fixture(glyphs, 40, -10);
}

TEST(WideFont, EveryKindOfBoxPutsBackWhatItCovered) {
    for (bool wide : {true, false}) {
        TempFolder dir;
        lay_out_game(dir);
        dir.write("noctila.chr", wide ? widest_chr() : narrowest_chr());
        Script s;
        // A message, a question answered yes, one answered no, one cancelled.
        s.snapshot("message").key(ENTER).snapshot("question").key('s').key('n').key(ESC);
        RunResult r = run_scenario(s, dir.path, [] {
            prepare_screen();
            std::vector<uint8_t> before(vga_memory, vga_memory + SCREEN_BYTES);
            auto same = [&before] { return std::equal(before.begin(), before.end(), vga_memory); };
            scripted_report("width", textwidth("Ok"));
            show_message("Antes debes crear o cargar un personaje.");
            scripted_report("message", same());
            for (int i = 0; i < 3; ++i) {
                char answer = ask_yes_no("¿ Salir al DOS ?"_cp437);
                scripted_report("answer", std::string(1, answer));
                scripted_report("question", same());
            }
        });
        ASSERT_EQ(r.signal, 0) << wide;
        EXPECT_EQ(r.report("width"), wide ? "510" : "0");
        EXPECT_EQ(r.report("message"), "1") << wide;
        EXPECT_EQ(r.reports_of("question"), (std::vector<std::string>{"1", "1", "1"})) << wide;
        EXPECT_EQ(r.reports_of("answer"), (std::vector<std::string>{"S", "N", "X"})) << wide;
        // Open, the boxes lie on the screen and change nothing outside rows 80 to 130.
        for (const char* name : {"message", "question"}) {
            const Snapshot* snap = r.find(name);
            ASSERT_NE(snap, nullptr) << name;
            int changed_outside = 0;
            for (int i = 0; i < SCREEN_BYTES; ++i) {
                int row = i / 320;
                if (row >= 80 && row <= 130) continue;
                changed_outside += snap->pixels[static_cast<size_t>(i)] != 16 + (i * 7) % 64;
            }
            EXPECT_EQ(changed_outside, 0) << name << " " << wide;
            EXPECT_EQ(snap->pixels[100 * 320 + (wide ? 0 : 150)], COLOUR_LIGHT_EDGE) << name;
        }
    }
}

// ---- saved blocks of any rectangle -----------------------------------------------------

TEST(SavedBlocks, AnyRectangleGivesATrueHeaderAndComesBackUnchanged) {
    RunResult r = run_scenario(Script(), "/tmp", [] {
        const int rects[][4] = {
            {10, 20, 40, 30},                // on the screen
            {300, 190, 340, 210},            // over the corner
            {-32768, -32768, 32767, 32767},  // the whole 16-bit plane
            {-5, 80, 4095, 130},             // a box for a message 4080 pixels wide
            {0, 0, 32767, 0},                // one row, too long for a block
            {400, 300, 500, 310},            // wholly off the screen
            {200, 150, 100, 50},             // corners given the other way round
        };
        std::string failures;
        for (const auto& c : rects) {
            for (int i = 0; i < SCREEN_BYTES; ++i)
                vga_memory[i] = static_cast<uint8_t>(i * 13);
            unsigned size = imagesize(c[0], c[1], c[2], c[3]);
            uint8_t* block = new uint8_t[size];
            std::memset(block, 0xAA, size);
            getimage(c[0], c[1], c[2], c[3], block);
            long w = (block[0] | (block[1] << 8)) + 1;
            long h = (block[2] | (block[3] << 8)) + 1;
            if (4 + w * h > static_cast<long>(size)) failures += "header ";
            std::memset(vga_memory, 0, SCREEN_BYTES);
            putimage(std::min(c[0], c[2]), std::min(c[1], c[3]), block, COPY_PUT);
            // The on-screen part of the rows the block holds is back; nothing else is drawn.
            int x1 = std::min(c[0], c[2]), y1 = std::min(c[1], c[3]);
            for (int i = 0; i < SCREEN_BYTES; ++i) {
                int x = i % 320, y = i / 320;
                bool inside = x >= x1 && x < x1 + w && y >= y1 && y < y1 + h;
                uint8_t want = inside ? static_cast<uint8_t>(i * 13) : 0;
                if (vga_memory[i] != want) {
                    failures +=
                        "pixels(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + ") ";
                    break;
                }
            }
            delete[] block;
        }
        scripted_report("failures", failures);
        // A header no block of getimage could carry draws nothing and reads nothing more.
        uint8_t* forged = new uint8_t[4]{0xFF, 0xFF, 0xFF, 0xFF};
        std::memset(vga_memory, 7, SCREEN_BYTES);
        putimage(0, 0, forged, COPY_PUT);
        delete[] forged;
        scripted_report("forged", vga_memory[0] == 7 && vga_memory[SCREEN_BYTES - 1] == 7);
    });
    ASSERT_EQ(r.signal, 0);
    EXPECT_EQ(r.report("failures"), "");
    EXPECT_EQ(r.report("forged"), "1");
}

// ---- FIFOs and other files that are not regular files ------------------------------------

TEST(NotAFile, AFifoSlotIsUnreadableAtEveryStep) {
    TempFolder dir;
    lay_out_game(dir);
    ASSERT_EQ(mkfifo(dir.file("pj001.dat").c_str(), 0644), 0);
    // Listed: "Error de lectura"; loaded: "Error al leer el fichero".
    Script load;
    open_files(load).snapshot("listing").key(ENTER);
    load.key(ENTER).key(ENTER).snapshot("load").key(ENTER);
    RunResult l = play(load, dir);
    ASSERT_EQ(l.signal, 0);
    EXPECT_TRUE(shows_box(l, "listing", "Error de lectura"));
    EXPECT_TRUE(shows_box(l, "load", "Error al leer el fichero"));
    // Saved over: "Error al crear el fichero", and it stays a FIFO.
    Script save = with_character();
    open_files(save).key(ENTER).key(TAB).key(TAB).key(ENTER).key('s').snapshot("save");
    RunResult s = play(save, dir);
    ASSERT_EQ(s.signal, 0);
    EXPECT_TRUE(shows_box(s, "save", "Error al crear el fichero"));
    EXPECT_TRUE(is_fifo(dir.file("pj001.dat")));
    EXPECT_EQ(temp_files_in(dir.path), 0);
}

TEST(NotAFile, AFifoAsTheSheetCannotBeCreated) {
    TempFolder dir;
    lay_out_game(dir);
    ASSERT_EQ(mkfifo(dir.file("tubo.txt").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.file("carpeta"));
    for (const char* name : {"tubo.txt", "carpeta"}) {
        Script s = to_file_name();
        s.text(name).key(ENTER).snapshot("message");
        RunResult r = play(s, dir);
        ASSERT_EQ(r.signal, 0) << name;
        EXPECT_TRUE(shows_box(r, "message", CANNOT_CREATE_SHEET)) << name;
    }
    EXPECT_TRUE(is_fifo(dir.file("tubo.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("carpeta")));
    EXPECT_EQ(temp_files_in(dir.path), 0);
}

TEST(NotAFile, PicturesAndFontsThatAreFifosAreMissingLater) {
    TempFolder dir;
    ASSERT_EQ(mkfifo(dir.file("menu.pan").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(dir.file("pequ.chr").c_str(), 0644), 0);
    RunResult r = run_scenario(Script(), dir.path, [] {
        alarm(20);
        static uint8_t page[SCREEN_BYTES];
        std::memset(page, 9, sizeof page);
        scripted_report("load", load_pan("Menu.pan", 0, page));
        scripted_report("kept", page[0] == 9 && page[SCREEN_BYTES - 1] == 9);
        scripted_report("font", installuserfont("PEQU.CHR"));
        scripted_report("checks", std::to_string(check_pan_file("menu.pan")) +
                                      std::to_string(check_font_file("pequ.chr")));
    });
    ASSERT_EQ(r.signal, 0);
    EXPECT_EQ(r.report("load"), "-1");
    EXPECT_EQ(r.report("kept"), "1");
    EXPECT_EQ(r.report("font"), std::to_string(GR_FONT_NOT_FOUND));
    EXPECT_EQ(r.report("checks"), "-1-1");
}

// ---- damaged resource files at start-up ------------------------------------------------

TEST(StartUp, DamagedResourceFilesEndTheProgramWithTheirMessage) {
    struct Case {
        const char* file;
        const char* damage;
        const char* message;
    } cases[] = {
        {"marmol.pan", "one byte short", "Error: El fichero \"MARMOL.PAN\" está dañado.\n"_cp437},
        {"noctila.pan", "empty", "Error: El fichero \"NOCTILA.PAN\" está dañado.\n"_cp437},
        {"menu2.pan", "a folder", "Error: El fichero \"MENU2.PAN\" está dañado.\n"_cp437},
        {"fin.pan", "a fifo", "Error: El fichero \"FIN.PAN\" está dañado.\n"_cp437},
        {"noctila.chr", "not a font", "Error: El fichero \"NOCTILA.CHR\" está dañado.\n"_cp437},
        {"pequ.chr", "a fifo", "Error: El fichero \"PEQU.CHR\" está dañado.\n"_cp437},
        {"svga256.bgi", "a fifo", "Error: El fichero \"SVGA256.BGI\" está dañado.\n"_cp437},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        lay_out_game(dir);
        std::string what = std::string(c.file) + ": " + c.damage;
        std::string damage = c.damage;
        if (damage == "one byte short") {
            dir.write(c.file, dir.read(c.file).substr(0, PAN_BYTES - 1));
        } else if (damage == "empty") {
            dir.write(c.file, "");
        } else if (damage == "not a font") {
            std::string font = dir.read(c.file);
            font[3] = 'X';
            dir.write(c.file, font);
        } else {
            dir.remove(c.file);
            if (damage == "a folder") {
                std::filesystem::create_directory(dir.file(c.file));
            } else {
                ASSERT_EQ(mkfifo(dir.file(c.file).c_str(), 0644), 0);
            }
        }
        Script s;
        s.snapshot("menu");
        RunResult r = play(s, dir);
        EXPECT_EQ(r.signal, 0) << what;
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_EQ(r.stderr_text, c.message) << what;
        EXPECT_TRUE(r.of_kind(EventKind::PALETTE).empty()) << what << ": graphics must not start";
    }
}

TEST(StartUp, AWholePictureIsNotDamaged) {
    TempFolder dir;
    lay_out_game(dir);
    // Longer than a picture: the rest is never read.
    dir.write("marmol.pan", dir.read("marmol.pan") + "trailing bytes");
    Script s;
    s.snapshot("menu");
    RunResult r = play(s, dir);
    EXPECT_EQ(r.stderr_text, "");
    ASSERT_NE(r.find("menu"), nullptr);
    EXPECT_EQ(r.find("menu")->pixels, expected_menu(1));
}

// ---- sheets on a full disk, and through links ------------------------------------------

TEST(SheetFile, AFullDiskLeavesNothingAndTheOldSheetAsItWas) {
    TempFolder dir;
    lay_out_game(dir);
    dir.write("vieja.txt", "the old sheet");
    for (const char* name : {"vieja.txt", "nueva.txt"}) {
        Script s = to_file_name();
        s.text(name).key(ENTER).snapshot("message");
        RunResult r = play(s, dir, Options{500});
        ASSERT_EQ(r.signal, 0) << name;
        EXPECT_TRUE(shows_box(r, "message", CANNOT_CREATE_SHEET)) << name;
    }
    EXPECT_EQ(dir.read("vieja.txt"), "the old sheet");
    EXPECT_FALSE(dir.exists("nueva.txt"));
    EXPECT_EQ(temp_files_in(dir.path), 0);
}

TEST(SheetFile, ALinkedSheetIsWrittenWhereTheLinkPoints) {
    TempFolder dir;
    lay_out_game(dir);
    std::filesystem::create_directory(dir.file("otra"));
    dir.write("otra/real.txt", "old");
    std::filesystem::create_symlink("otra/real.txt", dir.file("hoja.txt"));
    Script s = to_file_name();
    s.text("hoja.txt").key(ENTER).snapshot("menu");
    RunResult r = play(s, dir);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("hoja.txt")));
    std::string sheet = dir.read("otra/real.txt");
    EXPECT_EQ(sheet.substr(0, 2), "\r\xcd");
    EXPECT_NE(sheet.find("Nadia"), std::string::npos);
    EXPECT_EQ(r.find("menu")->pixels, expected_menu(3));  // no message
}

// ---- the program's own files as the sheet's name ---------------------------------------

TEST(SheetFile, TheProgramsOwnFilesAreRefused) {
    TempFolder dir;
    lay_out_game(dir);
    dir.write("pj002.dat", save_file_of("Guardado", "Dos"));
    std::filesystem::create_symlink("menu.pan", dir.file("enlace.txt"));
    std::vector<std::string> before;
    for (const char* name : RESOURCE_NAMES)
        before.push_back(dir.read(name));
    std::string saved = dir.read("pj002.dat");
    for (const char* name : {"MARMOL.PAN", "marmol.pan", "./Marmol.pan", "Leeme.TXT", "svga256.bgi",
                             "pj002.dat", "PJ001.DAT", "./pj020.dat", "enlace.txt"}) {
        Script s = to_file_name();
        s.text(name).key(ENTER).snapshot("message");
        RunResult r = play(s, dir);
        EXPECT_TRUE(shows_box(r, "message", CANNOT_CREATE_SHEET)) << name;
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(dir.read(RESOURCE_NAMES[i]), before[static_cast<size_t>(i)]) << RESOURCE_NAMES[i];
    EXPECT_EQ(dir.read("pj002.dat"), saved);
    EXPECT_FALSE(dir.exists("PJ001.DAT"));
    EXPECT_FALSE(dir.exists("pj020.dat"));
    // Names that only look alike are sheets like any other.
    for (const char* name : {"pj021.dat", "marmol.pan2", "pj1.dat"}) {
        Script s = to_file_name();
        s.text(name).key(ENTER);
        play(s, dir);
        EXPECT_EQ(dir.read(name).substr(0, 2), "\r\xcd") << name;
    }
}

TEST(OwnFiles, TheListsMatchTheProgramsFiles) {
    TempFolder dir;
    lay_out_game(dir);
    std::filesystem::create_directory(dir.file("sub"));
    std::filesystem::create_hard_link(dir.file("fin.pan"), dir.file("sub/copia"));
    RunResult r = run_scenario(Script(), dir.path, [] {
        std::string yes, no;
        for (const ResourceFile& f : RESOURCE_FILES)
            yes += std::to_string(is_own_file(f.name));
        for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
            char name[SLOT_FILE_NAME_SIZE];
            slot_file_name(slot, name);
            yes += std::to_string(is_own_file(name));
        }
        for (const char* name : {"./MENU.PAN", "sub/../Menu.pan", "sub/copia"})
            yes += std::to_string(is_own_file(name));
        for (const char* name :
             {"pj000.dat", "pj021.dat", "sub/marmol.pan", "hoja.txt", "", "menu.pan.txt"}) {
            no += std::to_string(is_own_file(name));
        }
        scripted_report("yes", yes);
        scripted_report("no", no);
    });
    EXPECT_EQ(r.report("yes"), std::string(9 + 20 + 3, '1'));
    EXPECT_EQ(r.report("no"), "000000");
}

// ---- accented sheet names ------------------------------------------------------------------

TEST(SheetFile, AnAccentedNameIsAUtf8Name) {
    TempFolder dir;
    lay_out_game(dir);
    Script s = to_file_name();
    s.text("áéíóúñÑáéíóú").key(ENTER);
    play(s, dir);
    EXPECT_EQ(dir.read("áéíóúñÑáéíóú").substr(0, 2), "\r\xcd");
}

// ---- slot files that are links, or that may not be written -------------------------------

TEST(SlotFile, ALinkedSlotIsSavedWhereTheLinkPoints) {
    TempFolder dir;
    lay_out_game(dir);
    std::filesystem::create_directory(dir.file("guardados"));
    dir.write("guardados/uno.dat", save_file_of("Primero", "Enlace"));
    std::filesystem::create_symlink("guardados/uno.dat", dir.file("pj001.dat"));
    Script s = with_character("Segundo");
    open_files(s).key(TAB).key(TAB).key(ENTER).key('s').snapshot("menu");
    RunResult r = play(s, dir);
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 0u);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("pj001.dat")));
    std::string file = dir.read("guardados/uno.dat");
    ASSERT_EQ(file.size(), 669u);
    EXPECT_EQ(file.substr(25, 8), std::string("Segundo\0", 8));
    EXPECT_EQ(file.substr(11, 7), std::string("Enlace\0", 7));
    // And it loads back through the link.
    Script load;
    open_files(load).key(ENTER).key(ENTER);
    EXPECT_EQ(play(load, dir).report("name"), "Segundo");
}

// A file only its owner may read stays so once the program has written over it.
TEST(SavedFiles, WritingOverAPrivateFileKeepsItPrivate) {
    Script save = with_character();
    open_files(save).key(TAB).key(TAB).key(ENTER).key('s');  // "Grabar" over slot 1
    struct Case {
        const char* file;
        Script script;
    } cases[] = {
        {"pj001.dat", save},
        {"hoja.txt", to_file_name().text("hoja.txt").key(ENTER)},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        lay_out_game(dir);
        dir.write(c.file, save_file_of("Primero", "Privado"));
        ASSERT_EQ(chmod(dir.file(c.file).c_str(), 0600), 0);
        RunResult r = play(c.script, dir);
        ASSERT_EQ(r.signal, 0) << c.file;
        EXPECT_NE(dir.read(c.file).find("Nadia"), std::string::npos) << c.file;
        struct stat st;
        ASSERT_EQ(stat(dir.file(c.file).c_str(), &st), 0) << c.file;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << c.file;
    }
}

// A file nobody may write is kept from the superuser too, who the system lets write it.
TEST(SlotFile, ASlotTheUserMayNotWriteStaysAsItWas) {
    for (bool nobody : {true, false}) {
        TempFolder dir;
        lay_out_game(dir);
        std::string old = save_file_of("Primero", "Solo lectura");
        dir.write("pj001.dat", old);
        chmod(dir.file("pj001.dat").c_str(), 0444);
        chmod(dir.path.c_str(), 0777);  // the folder itself takes new files
        Script s = with_character("Segundo");
        open_files(s).key(TAB).key(TAB).key(ENTER).key('s').snapshot("message");
        RunResult r = play(s, dir, Options{-1, nobody});
        ASSERT_EQ(r.signal, 0);
        EXPECT_EQ(r.report("nobody"), "");
        EXPECT_TRUE(shows_box(r, "message", "Error al crear el fichero")) << nobody;
        EXPECT_EQ(dir.read("pj001.dat"), old) << nobody;
        EXPECT_EQ(temp_files_in(dir.path), 0);
    }
}

// A sheet over a writable file in a folder that takes no new file is written in place.
TEST(SheetFile, AFileInAFolderThatTakesNoNewFileIsRewrittenInPlace) {
    TempFolder dir;
    lay_out_game(dir);
    dir.write("hoja.txt", std::string(9000, '\x01'));
    chmod(dir.file("hoja.txt").c_str(), 0666);
    chmod(dir.path.c_str(), 0555);
    Script s = to_file_name();
    s.text("hoja.txt").key(ENTER).snapshot("menu");
    RunResult r = play(s, dir, Options{-1, true});
    chmod(dir.path.c_str(), 0755);
    ASSERT_EQ(r.signal, 0);
    std::string sheet = dir.read("hoja.txt");
    EXPECT_EQ(sheet.substr(0, 2), "\r\xcd");
    EXPECT_EQ(sheet.find('\x01'), std::string::npos);     // nothing of the old file is left
    EXPECT_EQ(r.find("menu")->pixels, expected_menu(3));  // no message
}

}  // namespace
