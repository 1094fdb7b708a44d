// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop program does with the browser tests' keys, for the browser to match byte
// for byte: desktop_session OUT_DIR writes into OUT_DIR
//   clock              the seconds the program's clock starts at (the browser is given them)
//   menu.rgba          the menu screen, 320x200 pixels of R, G, B, A
//   creation.json      a whole creation, saved in slot 1 and printed to "hoja.txt", as keys
//   pj001.dat hoja.txt the files those keys write
//   load_print.json    slot 3 loaded (the file dialog opened by a tap) and printed on the
//                      printer, as events
//   printed.txt        the page the printer is sent, in UTF-8
#include <cstdio>
#include <string>
#include <vector>

#include "common/menu_layout.h"
#include "common/text_codec.h"
#include "host/dos_keys.h"
#include "host/shared/palette.h"
#include "shell/main_menu.h"
#include "support/player_scripts.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

bool write_file(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::string json_string(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The browser's name for an extended key.
const char* extended_code(int scan) {
    switch (scan) {
        case SCAN_UP:
            return "ArrowUp";
        case SCAN_DOWN:
            return "ArrowDown";
        case SCAN_LEFT:
            return "ArrowLeft";
        case SCAN_RIGHT:
            return "ArrowRight";
        case SCAN_F1:
            return "F1";
        default:
            return nullptr;
    }
}

// The browser's event for one key byte (or extended key) of a script: {"code", "key", "text"}.
bool key_json(const std::string& bytes, size_t* i, std::string* out) {
    auto b = static_cast<uint8_t>(bytes[*i]);
    std::string code, key, text;
    if (b == 0) {
        const char* name =
            ++*i < bytes.size() ? extended_code(static_cast<uint8_t>(bytes[*i])) : nullptr;
        if (name == nullptr) return false;
        code = key = name;
    } else if (b == DOS_ENTER || b == DOS_TAB || b == DOS_ESC || b == DOS_BACKSPACE) {
        code = key = b == DOS_ENTER ? "Enter"
                     : b == DOS_TAB ? "Tab"
                     : b == DOS_ESC ? "Escape"
                                    : "Backspace";
        text = b == DOS_ENTER ? "\\r" : "";
    } else {
        key = text = cp437_to_utf8(std::string(1, static_cast<char>(b)));
        if (b >= 'a' && b <= 'z') code = std::string("Key") + static_cast<char>(b - 32);
        if (b >= 'A' && b <= 'Z') code = std::string("Key") + static_cast<char>(b);
        if (b >= '0' && b <= '9') code = std::string("Digit") + static_cast<char>(b);
        if (b == ' ') code = "Space";
    }
    *out = "{\"code\": " + json_string(code) + ", \"key\": " + json_string(key) + ", \"text\": \"" +
           text + "\"}";
    return true;
}

// A script as the browser's events: keys, and the presses and releases of a finger or the
// left button at picture pixels ({"press": [x, y]}, {"release": [x, y]}).
bool script_json(const Script& s, std::string* out) {
    std::vector<std::string> events;
    int x = 0, y = 0, buttons = 0;
    for (const ScriptStep& step : s.steps) {
        std::string event;
        switch (step.kind) {
            case StepKind::KEYS:
                for (size_t i = 0; i < step.bytes.size(); ++i) {
                    if (!key_json(step.bytes, &i, &event)) return false;
                    events.push_back(event);
                }
                break;
            case StepKind::MOUSE_MOVE:
                x = step.x / MOUSE_X_PER_PIXEL;
                y = step.y;
                break;
            case StepKind::MOUSE_BUTTONS:
                if ((step.buttons & ~1) != 0 || step.buttons == buttons) return false;
                buttons = step.buttons;
                events.push_back(std::string(buttons ? "{\"press\": [" : "{\"release\": [") +
                                 std::to_string(x) + ", " + std::to_string(y) + "]}");
                break;
            default:
                return false;
        }
    }
    *out = "[\n";
    for (size_t i = 0; i < events.size(); ++i)
        *out += "  " + events[i] + (i + 1 < events.size() ? ",\n" : "\n");
    *out += "]\n";
    return true;
}

Script creation_keys() {
    Script s = complete_brujah();
    s.key('f').key(DOS_ENTER).text("Lucía").key(DOS_TAB).key(DOS_TAB).key(DOS_ENTER);  // slot 1
    s.key('i').key(DOS_ENTER).key(DOS_ENTER).text("hoja.txt").key(DOS_ENTER);          // "Fichero"
    return s;
}

Script load_and_print_keys() {
    Script s;
    const MenuOptionLayout& files = MENU_LAYOUT[1];  // "Fichero", by a tap
    s.click((files.mouse_x1 + files.mouse_x2) / 2, (files.mouse_y1 + files.mouse_y2) / 2);
    s.ext(SCAN_DOWN).ext(SCAN_DOWN).key(DOS_ENTER).key(DOS_ENTER);
    s.key('i').key(DOS_ENTER).key(DOS_TAB).key(DOS_ENTER);  // "Impresora"
    return s;
}

int fail(const char* what) {
    std::fprintf(stderr, "desktop_session: %s\n", what);
    return 1;
}

std::string rgba_of(const Snapshot& shot) {
    uint32_t palette[256];
    expand_palette(shot.palette.data(), palette);
    std::string rgba;
    for (uint8_t index : shot.pixels) {
        uint32_t c = palette[index];
        rgba += static_cast<char>(c >> 16 & 0xFF);
        rgba += static_cast<char>(c >> 8 & 0xFF);
        rgba += static_cast<char>(c & 0xFF);
        rgba += static_cast<char>(0xFF);
    }
    return rgba;
}

void report_clock_then_run() {
    scripted_report("clock", static_cast<long>(host_time_seconds()));
    main_menu();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: desktop_session OUT_DIR");
    std::string out = std::string(argv[1]) + "/";
    std::string keys;

    TempFolder game;
    lay_out_game(game);
    Script creation = creation_keys();
    Script watched;
    watched.snapshot("menu");
    watched.steps.insert(watched.steps.end(), creation.steps.begin(), creation.steps.end());
    RunResult r = run_scenario(watched, game.path, report_clock_then_run);
    const Snapshot* menu = r.find("menu");
    if (!r.script_done || menu == nullptr) return fail("the creation did not run to its end");
    if (!game.exists("pj001.dat") || !game.exists("hoja.txt")) return fail("no save or sheet");
    if (!script_json(creation, &keys) || !write_file(out + "creation.json", keys) ||
        !write_file(out + "clock", r.report("clock") + "\n") ||
        !write_file(out + "menu.rgba", rgba_of(*menu)) ||
        !write_file(out + "pj001.dat", game.read("pj001.dat")) ||
        !write_file(out + "hoja.txt", game.read("hoja.txt")))
        return fail("cannot write the expected files");

    // The same character uploaded as slot 3, loaded and printed.
    TempFolder other;
    lay_out_game(other);
    other.write("pj003.dat", game.read("pj001.dat"));
    Script load_print = load_and_print_keys();
    RunResult p = run_scenario(load_print, other.path);
    if (!p.script_done || p.printed.size() != 1) return fail("slot 3 was not loaded and printed");
    if (!script_json(load_print, &keys) || !write_file(out + "load_print.json", keys) ||
        !write_file(out + "printed.txt", cp437_to_utf8(p.printed[0])))
        return fail("cannot write the expected files");
    return 0;
}
