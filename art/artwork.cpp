// SPDX-License-Identifier: GPL-3.0-or-later
#include "artwork.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "common/menu_layout.h"
#include "common/own_files.h"
#include "common/text_codec.h"
#include "fonts.h"
#include "graphics/graphics.h"
#include "palette.h"
#include "pictures.h"
#include "png/png_write.h"

namespace {

// Our driver file: the signature the graphics library checks, then a description.
std::string driver_file() {
    // The literal is split before "BGI" because B is a hex digit: joined up, the last escape would
    // read on as \x08B instead of the byte 8.
    std::string s =
        "pk\x08\x08"
        "BGI";
    s += " Noctila 320x200x256 display driver, version 1.0\r\n";
    s += "Drawing is done by the program itself; this file marks the mode.\r\n";
    // Byte 0x1A is the DOS end-of-file mark, so typing the file at a prompt stops after the
    // description.
    s += '\x1A';
    return s;
}

// The read-me, kept in the source as UTF-8 (the build fills in the version) and stored in
// cp437 like every other text, with DOS line ends.
std::string leeme_text() {
    std::ifstream in(NOCTILA_LEEME_PATH, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text;
    for (char c : utf8_to_cp437(s.str())) {
        // The source must have bare line feeds: a CR LF pair would come out as CR CR LF.
        if (c == '\n') text += '\r';
        text += c;
    }
    return text;
}

// The result points into `files`, so it holds only while that vector is left unchanged. It is null
// when no entry has the name.
const ArtFile* find(const std::vector<ArtFile>& files, const std::string& name) {
    for (const ArtFile& f : files) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// A picture is 768 palette bytes followed by 320x200 pixel bytes. A null `palette` selects the one
// at the front of the picture itself. The size isn't checked here: write_previews does that before
// the first call.
int preview_pan(const ArtFile& f, const std::string& dir, const std::string& name,
                const uint8_t* palette) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(f.bytes.data());
    const uint8_t* pal = palette ? palette : bytes;
    return write_png((dir + "/" + name + ".png").c_str(), bytes + 768, pal, 320, 200, 2);
}

}  // namespace

// Everything that can report failure runs before the first push_back, so on -1 `files` is as the
// caller passed it. The entries are appended, so the caller should pass an empty vector.
int make_artwork(std::vector<ArtFile>* files) {
    std::vector<HersheyGlyph> simplex;
    if (read_hershey(hershey_dir() + "/rowmans.jhf", &simplex) != 0) return -1;
    std::vector<std::pair<std::string, std::string>> pictures;
    if (make_pictures(&pictures) != 0) return -1;

    files->push_back({DRIVER_FILE, driver_file()});
    files->push_back({TITLE_FONT_FILE, write_chr(make_title_font(simplex))});
    files->push_back({SMALL_FONT_FILE, write_chr(make_small_font(simplex))});
    for (auto& [name, bytes] : pictures)
        files->push_back({name, bytes});
    files->push_back({README_FILE, leeme_text()});
    // Order of the start-up checks: driver, fonts, marble, menu, sheet, title, farewell.
    return 0;
}

// A PNG that fails is noted in `bad` and the rest are still attempted, but a missing or short
// picture, or a font that won't load, ends the function at once.
int write_previews(const std::vector<ArtFile>& files, const std::string& game_dir,
                   const std::string& preview_dir) {
    const ArtFile* title = find(files, TITLE_PICTURE);
    const ArtFile* marble = find(files, MARBLE_PICTURE);
    const ArtFile* menu_file = find(files, MENU_PICTURE);
    const ArtFile* sheet_file = find(files, MENU_OPTIONS_PICTURE);
    const ArtFile* farewell = find(files, FAREWELL_PICTURE);
    // The raw pointer arithmetic below relies on this check: each picture must exist and hold at
    // least 64768 bytes.
    for (const ArtFile* f : {title, marble, menu_file, sheet_file, farewell}) {
        if (f == nullptr || f->bytes.size() < 768 + 64000) return -1;
    }
    // Marble, menu and option sheet are shown in the title's palette, so it is passed for them;
    // title and farewell use their own.
    const uint8_t* run_palette = reinterpret_cast<const uint8_t*>(title->bytes.data());
    int bad = 0;
    bad |= preview_pan(*title, preview_dir, "title", nullptr);
    bad |= preview_pan(*marble, preview_dir, "marble", run_palette);
    bad |= preview_pan(*menu_file, preview_dir, "menu", run_palette);
    bad |= preview_pan(*sheet_file, preview_dir, "menu_sheet", run_palette);
    bad |= preview_pan(*farewell, preview_dir, "farewell", nullptr);

    // The menu with each option highlighted, as the program puts the images back.
    const uint8_t* menu = reinterpret_cast<const uint8_t*>(menu_file->bytes.data()) + 768;
    const uint8_t* sheet = reinterpret_cast<const uint8_t*>(sheet_file->bytes.data()) + 768;
    for (int k = 0; k < MENU_OPTION_COUNT; ++k) {
        // Each pass starts from a fresh copy of the menu, so just one option is highlighted in
        // each preview.
        std::vector<uint8_t> screen(menu, menu + 64000);
        const MenuOptionLayout& o = MENU_LAYOUT[k];
        for (int row = 0; row < MENU_IMAGE_HEIGHT; ++row) {
            // X1 and X2 are both inclusive, hence the + 1. With o.y 50 and o.x 10, row 0 lands at
            // 50 * 320 + 10 = 16010. The layout must keep every strip inside both 64000-byte
            // images, as nothing here clips it.
            std::memcpy(&screen[static_cast<size_t>((o.y + row) * 320 + o.x)],
                        sheet + (o.source_row + row) * 320 + MENU_HIGHLIGHT_X1,
                        MENU_HIGHLIGHT_X2 - MENU_HIGHLIGHT_X1 + 1);
        }
        std::string name = preview_dir + "/menu_option" + std::to_string(k + 1) + ".png";
        bad |= write_png(name.c_str(), screen.data(), run_palette, 320, 200, 2);
    }

    // The desktop icon.
    std::vector<uint8_t> icon = paint_icon();
    // The icon sits in the top left 64x64 corner of a full 320x200 canvas. Its rows are 320 bytes
    // apart there and 64 in `square`, so row 2 moves from offset 640 to 128.
    if (icon.size() == 64000) {
        std::vector<uint8_t> square(64 * 64);
        for (int y = 0; y < 64; ++y)
            std::memcpy(&square[static_cast<size_t>(y * 64)], &icon[static_cast<size_t>(y * 320)],
                        64);
        bad |=
            write_png((preview_dir + "/icon.png").c_str(), square.data(), run_palette, 64, 64, 1);
    } else {
        bad = -1;
    }

    // Font samples drawn by our graphics library from the files just written.
    char old[4096];
    // The fonts are installed by bare file name, so the working directory has to be game_dir
    // during the two calls.
    if (getcwd(old, sizeof old) == nullptr || chdir(game_dir.c_str()) != 0) return -1;
    int title_font = installuserfont(TITLE_FONT_FILE);
    int small_font = installuserfont(SMALL_FONT_FILE);
    // The chdir back comes first in the condition, so it runs even when a font failed. It must
    // also precede the last PNGs, since preview_dir may be a relative path.
    if (chdir(old) != 0 || title_font < 0 || small_font < 0) return -1;
    std::memcpy(vga_memory, reinterpret_cast<const uint8_t*>(marble->bytes.data()) + 768, 64000);
    // The text is in cp437 bytes. The first four lines show every character the title font draws,
    // the accented ones included; the loop below counts on exactly eight lines.
    const char* lines[] = {
        " !\"#$%&'()*+,-./0123456789:;<=>?@",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`",
        "abcdefghijklmnopqrstuvwxyz{|}~",
        "\x82\xa0\xa1\xa2\xa3\x81\xa4\xa5\xa8\xa7\x9a\x90 A\xa4o de nacimiento:",
        "Habilidades secundarias:",
        "Trato con animales  Fuerza de Voluntad",
        "Nombre: Arquitecto Conducta aparente Si",
        "1234567890123_ Refugio: abcdefghijklmnopqrstu_",
    };
    settextstyle(title_font, HORIZ_DIR, 4);
    for (int i = 0; i < 8; ++i) {
        // Each panel covers rows y + 1 to y + 12, edges included. The first takes rows 5 to 16 and
        // the next starts at 21, leaving four rows of marble between them.
        int y = 4 + i * 16;
        for (int yy = y + 1; yy <= y + 12; ++yy) {
            for (int xx = 2; xx < 318; ++xx) {
                vga_memory[yy * 320 + xx] = yy == y + 1    ? COLOUR_LIGHT_EDGE
                                            : yy == y + 12 ? COLOUR_DARK_EDGE
                                                           : COLOUR_PANEL_FACE;
            }
        }
        setcolor(COLOUR_DARK_EDGE);
        outtextxy(4, y, lines[i]);
    }
    setcolor(COLOUR_TEXT);
    outtextxy(4, 134, "ooooo Fuerza");
    // Each o advances 6 pixels and its hollow is 3x3, so dot p starts at column 5 + 6p: the second
    // fills columns 11 to 13. Rows 140 to 142 are the inside of letters whose text is drawn at y
    // 134.
    for (int p = 0; p < 5; ++p) {
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                vga_memory[(140 + r) * 320 + 4 + p * 6 + 1 + c] = p < 3 ? 255 : 219;
        }
    }
    settextstyle(small_font, HORIZ_DIR, 4);
    outtextxy(4, 162, "\nNoctila: Generador de personajes, versi\xa2n 1.0.");
    outtextxy(4, 170, "(c) 2026 El equipo de Noctila. Software libre: GPL 3 o posterior.");
    outtextxy(4, 178, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789");
    outtextxy(4, 186, "\xa8Qu\x82 tal? \xa1 \xa2 \xa3 \xa4 \xa5 \x81 \x82 \xa0 \xa7 .,;:!?()");
    bad |= write_png((preview_dir + "/fonts.png").c_str(), vga_memory, run_palette, 320, 200, 1);
    bad |= write_png((preview_dir + "/fonts_4x.png").c_str(), vga_memory, run_palette, 320, 200, 4);
    return bad ? -1 : 0;
}
