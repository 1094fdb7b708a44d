// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/message_boxes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/text_codec.h"
#include "graphics/graphics.h"
#include "host/dos_keys.h"
#include "support/screen_setup.h"
#include "toolkit/message_box.h"

namespace {

// Every text the program shows in a box; a new message or question of the program belongs
// here too, or no test can tell it.
const char* const MESSAGES[] = {
    "Antes debes crear o cargar un personaje.",
    "Debes distribuir todos los puntos",
    "No puedes elegir el mismo atributo",
    "No puedes elegir la misma habilidad",
    "Error al crear el archivo",
    "Error de impresora.",
    "Sin respuesta: la hoja aún puede salir.",
    "Error de lectura",
    "Fichero inexistente",
    "Error al leer el fichero",
    "Nombre incorrecto",
    "Error al crear el fichero",
    "Error al borrar el fichero",
};
// The position in this list names a question's snapshots and finds its geometry, so the script,
// the drawing loop and the collecting loop must all go through it in the same order.
const char* const QUESTIONS[] = {
    "¿ Crear nuevo presonaje ?",
    "¿ Salir al DOS ?",
    "La impresora no está lista. ¿Reintentar?",
    "¿Sobreescribir fichero?",
    "¿ Seguro que deseas borrarlo ?",
};

// One box as the program draws it: the inside of its panel, which the box paints whole.
struct DrawnBox {
    // Kept in UTF-8 as in the lists above, so tests compare with the text as written there, not
    // with the CP437 bytes drawn.
    std::string text;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the panel's inside
    std::vector<uint8_t> pixels;
};

struct DrawnBoxes {
    std::vector<DrawnBox> messages;
    std::vector<DrawnBox> questions;  // each twice: "Si" selected, then "No"
};

// Copies a box out of a snapshot, row by row. When the geometry cannot be parsed or the snapshot
// is missing, the result has its text but no pixels, and shown() never matches it.
DrawnBox cut(const Snapshot* s, const std::string& text, const std::string& geometry) {
    DrawnBox b;
    b.text = text;
    if (std::sscanf(geometry.c_str(), "%d %d %d %d", &b.x1, &b.y1, &b.x2, &b.y2) != 4) return b;
    // The corners are inclusive, so one pixel comes off each side: "10 20 109 59" leaves columns
    // 11 to 108 and rows 21 to 58, 98 x 38 pixels.
    ++b.x1, ++b.y1, --b.x2, --b.y2;
    if (s == nullptr || b.x1 < 0 || b.x2 >= SCREEN_WIDTH || b.x1 > b.x2) return b;
    for (int y = b.y1; y <= b.y2; ++y) {
        for (int x = b.x1; x <= b.x2; ++x)
            b.pixels.push_back(s->pixels[static_cast<size_t>(y * SCREEN_WIDTH + x)]);
    }
    return b;
}

// Has the program draw every box once, in a scenario of its own, and keeps them.
// "m0", "q3s" ...: built by appending (GCC 12 at -O3 warns wrongly on "m" + std::string).
std::string snapshot_name(const char* kind, size_t i, const char* selected = "") {
    std::string name = kind;
    name += std::to_string(i);
    name += selected;
    return name;
}

const DrawnBoxes& drawn_boxes() {
    static DrawnBoxes boxes;
    static bool drawn = false;
    if (drawn) return boxes;
    // Set before the run, so a failed one is not repeated: the failure is reported once and later
    // calls get the same empty lists.
    drawn = true;
    Script s;
    for (size_t i = 0; i < std::size(MESSAGES); ++i)
        s.snapshot(snapshot_name("m", i)).key(DOS_ENTER);
    // Tab moves the selection between the two snapshots of a question. The 'X' has to end it, or
    // the next question's first snapshot would still show this one.
    for (size_t i = 0; i < std::size(QUESTIONS); ++i)
        s.snapshot(snapshot_name("q", i, "s"))
            .key(DOS_TAB)
            .snapshot(snapshot_name("q", i, "n"))
            .key('X');
    RunResult r = run_scenario(s, NOCTILA_GAME_DIR, [] {
        prepare_screen();
        auto geometry = [](const std::string& text) {
            BoxGeometry g = box_geometry(text.c_str());
            return std::to_string(g.x1) + " " + std::to_string(g.y1) + " " + std::to_string(g.x2) +
                   " " + std::to_string(g.y2);
        };
        for (const char* m : MESSAGES) {
            // The same converted bytes are measured and drawn: "¿" is two bytes in UTF-8 but one
            // in CP437, so measuring the original could give another width.
            std::string text = utf8_to_cp437(m);
            scripted_report("geometry", geometry(text));
            show_message(text.c_str());
        }
        for (const char* q : QUESTIONS) {
            std::string text = utf8_to_cp437(q);
            scripted_report("geometry", geometry(text));
            ask_yes_no(text.c_str());
        }
    });
    // One report per box, in drawing order: 13 messages at 0 to 12, then 5 questions at 13 to 17.
    // With any other count the indices below would pair texts with the wrong boxes.
    std::vector<std::string> geometries = r.reports_of("geometry");
    if (geometries.size() != std::size(MESSAGES) + std::size(QUESTIONS)) {
        ADD_FAILURE() << "the program's boxes could not be drawn to compare with";
        return boxes;
    }
    for (size_t i = 0; i < std::size(MESSAGES); ++i)
        boxes.messages.push_back(cut(r.find(snapshot_name("m", i)), MESSAGES[i], geometries[i]));
    for (size_t i = 0; i < std::size(QUESTIONS); ++i) {
        const std::string& g = geometries[std::size(MESSAGES) + i];
        for (const char* selected : {"s", "n"}) {
            boxes.questions.push_back(
                cut(r.find(snapshot_name("q", i, selected)), QUESTIONS[i], g));
        }
    }
    return boxes;
}

// True when the box's inside is on the screen at the very place it was drawn, pixel for pixel. A
// box without pixels is refused first, as comparing nothing would match every screen.
bool shown(const Snapshot& s, const DrawnBox& b) {
    if (b.pixels.empty() || s.pixels.size() != static_cast<size_t>(SCREEN_BYTES)) return false;
    // Advances in the row order cut() stored the pixels in; the two loops must stay alike.
    size_t at = 0;
    for (int y = b.y1; y <= b.y2; ++y) {
        for (int x = b.x1; x <= b.x2; ++x) {
            if (s.pixels[static_cast<size_t>(y * SCREEN_WIDTH + x)] != b.pixels[at++]) return false;
        }
    }
    return true;
}

// The earliest match in the list wins, and an empty string means that none of the known boxes is
// showing.
std::string first_shown(const Snapshot& s, const std::vector<DrawnBox>& boxes) {
    for (const DrawnBox& b : boxes) {
        if (shown(s, b)) return b.text;
    }
    return "";
}

}  // namespace

std::string box_message(const Snapshot& s) {
    return first_shown(s, drawn_boxes().messages);
}

// Both drawings of a question carry the same text, so the answer does not depend on which button
// is selected.
std::string box_question(const Snapshot& s) {
    return first_shown(s, drawn_boxes().questions);
}

// A missing snapshot gets a text of its own, so a failed comparison tells it apart from a screen
// without a box, which gives "".
std::string box_message(const RunResult& r, const std::string& name) {
    const Snapshot* s = r.find(name);
    return s ? box_message(*s) : "(no snapshot " + name + ")";
}

std::string box_question(const RunResult& r, const std::string& name) {
    const Snapshot* s = r.find(name);
    return s ? box_question(*s) : "(no snapshot " + name + ")";
}
