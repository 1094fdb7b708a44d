// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says, played from the main menu as a player would: the last utterances
// after each handful of keys.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "common/text_codec.h"
#include "formats/save_file.h"
#include "host/dos_keys.h"
#include "model/character.h"
#include "support/player_scripts.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

constexpr int BACKSPACE = DOS_BACKSPACE;

// From the menu to the attributes page of a new Brujah, the identity page left as it is.
void to_attributes(Script& s) {
    // The menu opens on "Crear personaje", so Enter alone is enough here.
    s.key(ENTER);                                          // "Crear personaje"
    // Focus starts on the first field and wraps backwards: one Shift+Tab lands on "Cancelar", the
    // second on "Aceptar", which Enter then presses.
    s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).key(ENTER);  // "Aceptar"
    brujah_priorities(s);
}

// A save file in slot 3, written in the program's folder before the dialog opens.
void save_drusila() {
    // Value-initialised, so every field but the name stays zero.
    Character c{};
    std::snprintf(c.name, sizeof c.name, "Drusila");
    // The slot is announced by the label passed here. Label and character name are both "Drusila",
    // so the slot case cannot tell which of the two was spoken.
    write_character_file("pj003.dat", "Drusila", c);
}

// How every page read whole ends: the keys the voice listens to.
#define VOICE_KEYS                                                                              \
    " Teclas de voz: F2 repite, F3 lee la pantalla, F4 dice el elemento, F5 más despacio, F6 " \
    "más deprisa, F7 detalle, Mayús F7 sonidos, F8 calla."

// The attributes page read whole: every control with its value, then the pools.
const char* const ATTRIBUTES_PAGE =
    "Atributos. Fuerza: puntuación, 1 de 5. Destreza: puntuación, 1 de 5. Resistencia: "
    "puntuación, 1 de 5. Carisma: puntuación, 1 de 5. Manipulación: puntuación, 1 de 5. "
    "Apariencia: puntuación, 1 de 5. Percepción: puntuación, 1 de 5. Inteligencia: puntuación, "
    "1 de 5. Astucia: puntuación, 1 de 5. Aceptar: botón. Cancelar: botón. Físicos: 7 puntos. "
    "Sociales: 5 puntos. Mentales: 3 puntos." VOICE_KEYS;

// The file dialog read whole, its second button lit.
const char* const FILE_DIALOG_READ =
    "Fichero. Ranura 1: vacía. Ranura 2: vacía. Ranura 3: vacía. Ranura 4: vacía. Ranura 5: "
    "vacía. Ranura 6: vacía. Ranura 7: vacía. Ranura 8: vacía. Ranura 9: vacía. Ranura 10: "
    "vacía. Ranura 11: vacía. Ranura 12: vacía. Ranura 13: vacía. Ranura 14: vacía. Ranura 15: "
    "vacía. Ranura 16: vacía. Ranura 17: vacía. Ranura 18: vacía. Ranura 19: vacía. Ranura 20: "
    "vacía. Botones: Cargar, Grabar, Borrar, Cancelar. En el botón Grabar." VOICE_KEYS;

// One row of the table. `keys` is a plain function pointer, so the lambdas in the table cannot
// capture anything.
struct SpeechCase {
    const char* name;
    void (*keys)(Script& s);
    // The length of this list also sets how many utterances are compared; whatever was said before
    // them goes unchecked.
    std::vector<std::string> said;  // the last utterances, UTF-8
};

// Every row starts at the main menu with a fresh script, so no row depends on another and their
// order is free.
const SpeechCase CASES[] = {
    {"menu opens", [](Script&) {}, {"Menú principal. Crear personaje"}},
    {"menu moves", [](Script& s) { s.ext(SCAN_DOWN).ext(SCAN_DOWN); }, {"Fichero", "Imprimir"}},
    {"page opens", [](Script& s) { s.key(ENTER); }, {"Identidad. Nombre: campo de texto, vacío."}},
    {"focus moves to a text field",
     [](Script& s) { s.key(ENTER).key(TAB); },
     {"Año de nacimiento: campo de texto, vacío."}},
    {"focus passes a disabled field",
     [](Script& s) { s.key(ENTER).key(TAB).key(TAB).key(TAB).key(TAB); },
     {"Naturaleza: selector, Arquitecto, 1 de 22."}},
    {"focus on a button",
     [](Script& s) { s.key(ENTER).ext(SCAN_SHIFT_TAB); },
     {"Cancelar: botón."}},
    {"a selector steps",
     [](Script& s) { s.key(ENTER).key(TAB).key(TAB).key(TAB).key(TAB).ext(SCAN_RIGHT); },
     {"Bizarro, 2 de 22"}},
    {"typing and erasing",
     [](Script& s) { s.key(ENTER).text("Dr ").key(BACKSPACE); },
     {"mayúscula D", "r", "espacio", "Borrado espacio"}},
    {"the attributes page opens with its pool",
     to_attributes,
     {"Atributos. Físicos: 7 puntos. Fuerza: puntuación, 1 de 5."}},
    {"a raise says the value and the pool",
     [](Script& s) {
         to_attributes(s);
         // Each dot costs one of the 7 physical points: 1 to 2 leaves 6, 2 to 3 leaves 5.
         s.ext(SCAN_RIGHT).ext(SCAN_RIGHT);
     },
     {"2 de 5. Quedan 6 puntos.", "3 de 5. Quedan 5 puntos."}},
    {"a lowering at the minimum is refused",
     [](Script& s) {
         to_attributes(s);
         // Fuerza already stands at 1, its lowest value, so the very first step down is refused.
         s.ext(SCAN_LEFT);
     },
     {"Mínimo."}},
    {"a raise at the maximum is refused",
     [](Script& s) {
         to_attributes(s);
         // Four presses take Fuerza from 1 to 5 and the pool from 7 to 3. The fifth is refused
         // with points still left, so the reason spoken has to be the maximum.
         right(s, 5);
     },
     {"5 de 5. Quedan 3 puntos.", "Máximo."}},
    {"a raise with no points left is refused",
     [](Script& s) {
         to_attributes(s);
         // Fuerza at 5 uses 4 of the 7 points; Tab then moves on to Destreza with 3 left.
         right(s, 4).key(TAB);
         // Three presses bring Destreza to 4 and the pool to 0. The fourth is refused below the
         // maximum, so the reason spoken has to be the empty pool.
         right(s, 4);
     },
     {"4 de 5. Quedan 0 puntos.", "No quedan puntos."}},
    {"the extra point key gives the pool a point back",
     [](Script& s) {
         to_attributes(s);
         // The raise takes the pool from 7 to 6 and the key brings it back to 7.
         s.ext(SCAN_RIGHT).key(154);  // 'Ü'
     },
     {"2 de 5. Quedan 6 puntos.", "Físicos: 7 puntos."}},
    {"a message box",
     [](Script& s) {
         to_attributes(s);
         // No point has been spent yet, so pressing "Aceptar" brings up the box instead of leaving
         // the page.
         s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).key(ENTER);
     },
     {"Aceptar: botón.", "Debes distribuir todos los puntos. Ok"}},
    {"after a box the focus is said again",
     [](Script& s) {
         to_attributes(s);
         // The second Enter closes the box. The box's own text was spoken in between, so the
         // utterance checked is a new one and not the one from first reaching the button.
         s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).key(ENTER).key(ENTER);
     },
     {"Aceptar: botón."}},
    {"a question and its answers",
     [](Script& s) { s.key(ESC).key(TAB).key(TAB); },
     {"¿ Salir al DOS ? Sí", "No", "Sí"}},
    {"the file dialog's slots",
     [](Script& s) {
         // The file has to exist before Enter opens the dialog, or slot 3 would be read as empty.
         s.call(save_drusila).ext(SCAN_DOWN).key(ENTER).ext(SCAN_DOWN).ext(SCAN_DOWN);
     },
     {"Fichero. Ranura 1: vacía.", "Ranura 2: vacía.", "Ranura 3: Drusila."}},
    {"the file dialog's buttons",
     [](Script& s) {
         // The first Enter opens the dialog and the second goes from the slots to the buttons,
         // lighting "Cargar". The last Shift+Tab wraps from there to "Cancelar".
         s.ext(SCAN_DOWN).key(ENTER).key(ENTER).key(TAB).ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB);
     },
     {"Cargar: botón", "Grabar: botón", "Cargar: botón", "Cancelar: botón"}},
    {"typing a slot's label",
     [](Script& s) { s.ext(SCAN_DOWN).key(ENTER).text("Lu"); },
     {"mayúscula L", "u"}},
    {"the repeat key", [](Script& s) { s.ext(SCAN_DOWN).repeat_speech(); }, {"Fichero", "Fichero"}},
    {"the page read on a form",
     [](Script& s) {
         to_attributes(s);
         s.read_page();
     },
     {ATTRIBUTES_PAGE}},
    {"the page read after a box",
     [](Script& s) {
         to_attributes(s);
         // The same text is expected as without the box: once closed, it must leave nothing behind
         // in what is read.
         s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).key(ENTER).key(ENTER).read_page();
     },
     {ATTRIBUTES_PAGE}},
    {"the page read in a box",
     [](Script& s) { s.key(ESC).key(TAB).read_page(); },
     {"¿ Salir al DOS ? No." VOICE_KEYS}},
    {"the page read with the counters beside the pool",
     [](Script& s) {
         // Each helper fills in the page that the one before it opened, so their order is fixed.
         // The expected text also covers the singular, "1 punto", next to the plurals.
         s.key(ENTER);
         brujah_identity(s);
         brujah_priorities(s);
         brujah_attributes(s);
         brujah_abilities(s);
         brujah_disciplines(s);
         brujah_backgrounds(s);
         s.read_page();
     },
     {"Virtudes. Conciencia: puntuación, 1 de 5. Auto control: puntuación, 1 de 5. Coraje: "
      "puntuación, 1 de 5. Aceptar: botón. Cancelar: botón. Virtudes: 7 puntos. Humanidad: 2 "
      "puntos. Fuerza de Voluntad: 1 punto. Reserva de Sangre: 9 puntos." VOICE_KEYS}},
    {"the page read in the file dialog's buttons",
     [](Script& s) { s.ext(SCAN_DOWN).key(ENTER).key(ENTER).key(TAB).read_page(); },
     {FILE_DIALOG_READ}},
    {"the page read on the menu",
     [](Script& s) { s.ext(SCAN_DOWN).read_page(); },
     {"Menú principal: Crear personaje, Fichero, Imprimir, Salir. Elegida: Fichero. Flechas "
      "arriba y abajo para moverse, Intro para elegir, L lee la hoja del personaje." VOICE_KEYS}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpeechCase. Failures then show the row's name.
void PrintTo(const SpeechCase& c, std::ostream* os) {
    *os << c.name;
}

class Speech : public ::testing::TestWithParam<SpeechCase> {};

TEST_P(Speech, SaysWhatTheScreenShows) {
    const SpeechCase& c = GetParam();
    Script s;
    // This only queues the keys; they are played by play_in_game below.
    c.keys(s);
    RunResult r = play_in_game(s);
    // A script that stopped halfway would leave earlier utterances as the last ones, so the
    // comparison is made only if every key was played.
    ASSERT_TRUE(r.script_done) << r.stderr_text;
    // Compares text and order together: one extra utterance at the end shifts the whole list and
    // fails the row.
    EXPECT_EQ(last_spoken(r, c.said.size()), c.said);
}

INSTANTIATE_TEST_SUITE_P(Cases, Speech, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SpeechCase>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and no duplicates, while the rows are named in plain words
                             // with spaces. A new row needs a name that is still distinct after
                             // the conversion.
                             return case_test_name(param.param.name);
                         });

}  // namespace
