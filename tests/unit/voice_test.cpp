// SPDX-License-Identifier: GPL-3.0-or-later
// What the voice tells beyond what the screen shows, played from the main menu: a success
// said as the next screen opens, refused keys, typed punctuation, where the player is, the
// review key, the levels of detail, and the short sounds at their moments.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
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

// A sound and how many of the run's utterances came after it.
using Heard = std::pair<Earcon, size_t>;

// The last `n` sounds, oldest first, each with its distance from the end of the speech: a sound
// recorded after 9 utterances in a run of 10 gives 1, and one that nothing followed gives 0.
std::vector<Heard> last_earcons(const RunResult& r, size_t n) {
    std::vector<Heard> out;
    // Sizes are unsigned, so the test for more than `n` keeps the subtraction from wrapping. With
    // 5 sounds and `n` 2 the loop starts at index 3; with fewer than `n` it returns them all, and
    // the comparison then fails on length. With `n` 0 it returns nothing.
    for (size_t i = r.earcons.size() > n ? r.earcons.size() - n : 0; i < r.earcons.size(); ++i)
        out.emplace_back(r.earcons[i].earcon, r.spoken.size() - r.earcons[i].after_spoken);
    return out;
}

// Puts a character in the third slot, which is why the cases that use it press Down twice in the
// file dialog. The file name is relative, so this has to run as a step of the script, inside the
// game's folder, and not while the script is being built.
void save_drusila() {
    Character c{};
    character_defaults(&c);
    std::snprintf(c.name, sizeof c.name, "Drusila");
    write_character_file("pj003.dat", "Drusila", c);
}

// Accepts the identity page as it opens, with its default clan, Brujah. Focus starts on the name,
// so two Shift+Tabs wrap back past "Cancelar" to "Aceptar". It leaves the focus on Fuerza with 7,
// 5 and 3 points to spend.
void to_attributes(Script& s) {
    s.key(ENTER);
    s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).key(ENTER);
    brujah_priorities(s);
}

// One run of the game and how it should end. `said` and `earcons` are matched against the tail of
// the run only, so a case lists just the utterances it is about.
struct VoiceCase {
    const char* name;
    SpeechDetail detail;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they
    // build goes into `s`.
    void (*keys)(Script& s);
    std::vector<std::string> said;  // the last utterances, UTF-8
    // An empty list leaves the sounds unchecked; it does not claim that the run was silent.
    std::vector<Heard> earcons;     // the last sounds heard, when the case is about them
};

// Every row is played in a run of its own, so rows can be added or moved freely. Expected texts
// are whole utterances: a success and the screen that follows it are one string because they must
// be spoken together.
const VoiceCase CASES[] = {
    // Successes, said as the screen that follows opens.
    {"a save",
     SPEECH_NORMAL,
     [](Script& s) {
         // The assignment replaces the whole script, so it has to come before any key is added.
         s = with_character();
         // The name goes into slot 1, Enter moves to the buttons, Tab passes from "Cargar" to
         // "Grabar", and the last Enter saves.
         open_files(s).text("Lu").key(ENTER).key(TAB).key(ENTER);
     },
     {"Grabado en la ranura 1. Menú principal. Fichero"},
     {{EARCON_SAVED, 1}}},
    {"a load",
     SPEECH_NORMAL,
     [](Script& s) {
         // The file is written before the dialog opens, so the character is there to be chosen.
         s.call(save_drusila);
         open_files(s).ext(SCAN_DOWN).ext(SCAN_DOWN).key(ENTER).key(ENTER);
     },
     {"Cargado: Drusila. Menú principal. Fichero"},
     {}},
    {"a delete",
     SPEECH_NORMAL,
     [](Script& s) {
         s.call(save_drusila);
         open_files(s).ext(SCAN_DOWN).ext(SCAN_DOWN).key(ENTER);
         // Two steps right of "Cargar" is the delete button. The first Enter brings up the
         // question, and the second takes its focused answer, "Sí".
         s.ext(SCAN_RIGHT).ext(SCAN_RIGHT).key(ENTER).key(ENTER);
     },
     {"¿ Seguro que deseas borrarlo ? Sí", "Borrado. Cargar: botón"},
     {}},
    {"a sheet to a file, its name's punctuation named",
     SPEECH_NORMAL,
     [](Script& s) {
         s = with_character();
         // The second Enter takes the first destination, a file. The printer case below presses
         // Tab before it to take the other one.
         s.key('i').key(ENTER).key(ENTER).text("h.t").key(ENTER);
     },
     {"punto", "t", "Hoja grabada en h.t. Menú principal. Imprimir"},
     {{EARCON_SAVED, 1}}},
    {"a sheet to the printer",
     SPEECH_NORMAL,
     [](Script& s) {
         s = with_character();
         s.key('i').key(ENTER).key(TAB).key(ENTER);
     },
     {"Hoja enviada a la impresora. Menú principal. Imprimir"},
     {}},
    {"the freebie stage accepted",
     SPEECH_NORMAL,
     [](Script& s) { s = complete_brujah(); },
     {"Personaje terminado. Menú principal. Crear personaje"},
     {}},
    {"an error box sounds",
     SPEECH_NORMAL,
     [](Script& s) { s.key('i').key(ENTER); },
     {"Antes debes crear o cargar un personaje. Ok"},
     {{EARCON_ERROR, 1}}},
    // Refused keys.
    {"a field full",
     SPEECH_NORMAL,
     [](Script& s) { open_files(s).text("Abcdefghijkl"); },
     {"k", "Lleno."},
     {}},
    {"backspace in an empty field",
     SPEECH_NORMAL,
     [](Script& s) { s.key(ENTER).key(BACKSPACE); },
     {"Identidad. Nombre: campo de texto, vacío.", "Vacío."},
     {}},
    {"a key the field does not take",
     SPEECH_NORMAL,
     [](Script& s) { s.key(ENTER).ext(SCAN_F1); },
     {"Identidad. Nombre: campo de texto, vacío."},
     {{EARCON_REFUSED, 0}}},
    {"a key the menu does not take",
     SPEECH_NORMAL,
     [](Script& s) { s.key('z'); },
     {"Menú principal. Crear personaje"},
     {{EARCON_REFUSED, 0}}},
    {"a key a rating does not take",
     SPEECH_NORMAL,
     [](Script& s) {
         to_attributes(s);
         // A refused key adds no utterance, so the last one is still the page's opening, and the
         // sound has 0 utterances after it.
         s.key('q');
     },
     {"Atributos. Físicos: 7 puntos. Fuerza: puntuación, 1 de 5."},
     {{EARCON_REFUSED, 0}}},
    {"a key a box does not take",
     SPEECH_NORMAL,
     [](Script& s) { s.key(ESC).key('q'); },
     {"¿ Salir al DOS ? Sí"},
     {{EARCON_REFUSED, 0}}},
    {"a key the file dialog's buttons do not take",
     SPEECH_NORMAL,
     [](Script& s) { open_files(s).key(ENTER).key('q'); },
     {"Cargar: botón"},
     {{EARCON_REFUSED, 0}}},
    // Typed characters.
    {"punctuation and capitals",
     SPEECH_NORMAL,
     [](Script& s) { s.key(ENTER).text("Ñ_-/:@,").key(BACKSPACE); },
     {"mayúscula Ñ", "guion bajo", "guion", "barra", "dos puntos", "arroba", "coma",
      "Borrado coma"},
     {}},
    // Where the player is.
    {"a selector wraps round",
     SPEECH_NORMAL,
     [](Script& s) { s.key(ENTER).key(TAB).key(TAB).key(TAB).key(TAB).ext(SCAN_LEFT); },
     {"Vividor, 22 de 22"},
     {{EARCON_WRAPPED, 1}}},
    {"the clan's place",
     SPEECH_NORMAL,
     [](Script& s) { repeat(s.key(ENTER), 6, TAB); },
     {"Clan: selector, Brujah, 1 de 9."},
     {}},
    {"the focus crosses into another group",
     SPEECH_NORMAL,
     [](Script& s) {
         to_attributes(s);
         // Raising Fuerza spends only a physical point, so Sociales still has its 5. The first two
         // Tabs stay within Físicos and name just the rating; the third reaches Carisma, and the
         // new group is announced with its points.
         s.ext(SCAN_RIGHT).key(TAB).key(TAB).key(TAB);
     },
     {"Destreza: puntuación, 1 de 5.", "Resistencia: puntuación, 1 de 5.",
      "Sociales: quedan 5 puntos. Carisma: puntuación, 1 de 5."},
     {}},
    {"a virtue moves Humanidad",
     SPEECH_NORMAL,
     [](Script& s) {
         s = brujah_to_the_virtues();
         // Humanidad is the sum of the first two virtues: raising the first from 1 to 2 takes it
         // from 2 to 3, and the pool from 7 to 6.
         s.ext(SCAN_RIGHT);
     },
     {"2 de 5. Quedan 6 puntos. Humanidad: 3."},
     {}},
    {"Coraje moves Fuerza de Voluntad",
     SPEECH_NORMAL,
     [](Script& s) {
         s = brujah_to_the_virtues();
         // Two Tabs reach Coraje, the third virtue. Fuerza de Voluntad follows it alone, so both
         // go from 1 to 2.
         s.key(TAB).key(TAB).ext(SCAN_RIGHT);
     },
     {"2 de 5. Quedan 6 puntos. Fuerza de Voluntad: 2."},
     {}},
    {"the freebie page's number and price",
     SPEECH_NORMAL,
     [](Script& s) {
         s = brujah_to_the_freebies();
         // Four steps back from the first rating, wrapping to the end of the page, reach
         // "Siguiente", one button before "Anterior".
         s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB);
         s.key(ENTER);  // "Siguiente"
     },
     {"Siguiente: botón.",
      "Puntos gratuitos, página 2 de 7. Cada punto cuesta 2. Talentos. Puntos Gratuitos: 15 "
      "puntos. Actuar: puntuación, 3 de 5."},
     {}},
    {"a dot that costs more than is left",
     SPEECH_NORMAL,
     [](Script& s) {
         // Back round to the fifth page, the disciplines, where a dot costs 7: "Anterior"
         // on pages 1, 7 and 6, the third button from the end of each.
         s = brujah_to_the_freebies();
         for (int page = 0; page < 3; ++page)
             s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).key(ENTER);
         // 15 points pay for two dots at 7 each, leaving 8 and then 1. The third raise is refused,
         // and the voice gives the price and what is left.
         right(s, 3);
     },
     {"1 de 5. Quedan 8 puntos.", "2 de 5. Queda 1 punto.", "Cuesta 7; quedan 1."},
     {}},
    {"a group with no points left is told as 0 puntos",
     SPEECH_NORMAL,
     [](Script& s) {
         to_attributes(s);
         right(s, 4).key(TAB);  // Fuerza to 5
         right(s, 3);           // Destreza to 4: the 7 physical points spent
         // The group is named only when the focus enters it, so the Tabs go on to Carisma and
         // Shift+Tab comes back into Físicos.
         s.key(TAB).key(TAB).ext(SCAN_SHIFT_TAB);
     },
     {"Físicos: quedan 0 puntos. Resistencia: puntuación, 1 de 5."},
     {}},
    {"a success is said once, with the screen that follows only",
     SPEECH_NORMAL,
     [](Script& s) {
         s = with_character();
         open_files(s).text("Lu").key(ENTER).key(TAB).key(ENTER);
         // Moving down and up again returns to the entry that was first read along with the
         // success; this time it must be spoken without it.
         s.ext(SCAN_DOWN).ext(SCAN_UP);
     },
     {"Imprimir", "Fichero"},
     {}},
    // The review key.
    {"the review key on a form",
     SPEECH_NORMAL,
     [](Script& s) {
         to_attributes(s);
         // The raise itself speaks only the new value and the points left; the review key adds the
         // rating's name and kind.
         s.ext(SCAN_RIGHT).review_focus();
     },
     {"2 de 5. Quedan 6 puntos.", "Fuerza: puntuación, 2 de 5. Quedan 6 puntos."},
     {}},
    {"the review key on the menu",
     SPEECH_NORMAL,
     [](Script& s) { s.ext(SCAN_DOWN).review_focus(); },
     {"Fichero", "Fichero, 2 de 4"},
     {}},
    {"the review key in a box",
     SPEECH_NORMAL,
     [](Script& s) { s.key(ESC).key(TAB).review_focus(); },
     {"No", "¿ Salir al DOS ? No"},
     {}},
    {"the review key on a slot",
     SPEECH_NORMAL,
     [](Script& s) { open_files(s).ext(SCAN_DOWN).review_focus(); },
     {"Ranura 2: vacía.", "Ranura 2: vacía."},
     {}},
    {"the review key on the file dialog's buttons",
     SPEECH_NORMAL,
     [](Script& s) { open_files(s).key(ENTER).key(TAB).review_focus(); },
     {"Grabar: botón", "Grabar: botón, 2 de 4"},
     {}},
    // The levels of detail.
    {"brief: values only",
     SPEECH_BRIEF,
     [](Script& s) { s.key(ENTER).key(TAB).key(TAB).key(TAB).key(TAB).ext(SCAN_RIGHT); },
     {"Naturaleza: Arquitecto.", "Bizarro"},
     {}},
    {"brief: a button",
     SPEECH_BRIEF,
     [](Script& s) { s.key(ENTER).ext(SCAN_SHIFT_TAB); },
     {"Cancelar."},
     {}},
    {"brief: the review key still tells the kind",
     SPEECH_BRIEF,
     [](Script& s) { s.key(ENTER).key(TAB).review_focus(); },
     {"Año de nacimiento: vacío.", "Año de nacimiento: campo de texto, vacío."},
     {}},
    {"full: with hints",
     SPEECH_FULL,
     [](Script& s) { s.key(ENTER).key(TAB); },
     {"Año de nacimiento: campo de texto, vacío. Escribe el texto; Tab pasa al siguiente."},
     {}},
    {"full: the menu with its place and keys",
     SPEECH_FULL,
     [](Script& s) { s.ext(SCAN_DOWN); },
     {"Fichero, 2 de 4. Flechas arriba y abajo para moverse, Intro para elegir, L lee la hoja "
      "del personaje."},
     {}},
    {"the level changed while playing",
     SPEECH_NORMAL,
     [](Script& s) { s.key(ENTER).detail(SPEECH_BRIEF).key(TAB).detail(SPEECH_FULL).key(TAB); },
     {"Año de nacimiento: vacío.",
      "El Abrazo: campo de texto, vacío. Escribe el texto; Tab pasa al siguiente."},
     {}},
    {"full: the whole page leaves the hints to the review key",
     SPEECH_FULL,
     [](Script& s) { s.key(ENTER).read_page(); },
     {"Identidad. Nombre: campo de texto, vacío. Año de nacimiento: campo de texto, vacío. El "
      "Abrazo: campo de texto, vacío. Edad aparente: campo de texto, vacío. Generación: campo "
      "de texto, desactivado, Decimotercera. Naturaleza: selector, Arquitecto, 1 de 22. "
      "Conducta: selector, Arquitecto, 1 de 22. Clan: selector, Brujah, 1 de 9. Refugio: "
      "campo de texto, vacío. Concepto: campo de texto, vacío. Crónica: campo de texto, "
      "vacío. Aceptar: botón. Cancelar: botón. Teclas de voz: F2 repite, F3 lee la pantalla, "
      "F4 dice el elemento, F5 más despacio, F6 más deprisa, F7 detalle, Mayús F7 sonidos, "
      "F8 calla."},
     {}},
    // The sheet read aloud from the menu.
    {"the sheet read from the menu without a character",
     SPEECH_NORMAL,
     [](Script& s) { s.key('l'); },
     {"Antes debes crear o cargar un personaje. Ok"},
     {{EARCON_ERROR, 1}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VoiceCase. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const VoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class Voice : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(Voice, SaysItAtItsMoment) {
    const VoiceCase& c = GetParam();
    Script s;
    c.keys(s);
    // Set after the keys are built, because many cases assign a whole new script to `s` and would
    // overwrite the level.
    s.speech_detail = c.detail;
    RunResult r = play_in_game(s);
    // A script that stopped early would leave the tail of some other moment to compare, so the
    // test ends here and shows the program's error output.
    ASSERT_TRUE(r.script_done) << r.stderr_text;
    EXPECT_EQ(last_spoken(r, c.said.size()), c.said);
    EXPECT_EQ(last_earcons(r, c.earcons.size()), c.earcons);
}

// The prefix puts these tests in the suite "Cases/Voice", apart from the plain "Voice" tests
// further down.
INSTANTIATE_TEST_SUITE_P(Cases, Voice, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<VoiceCase>& param) {
                             // The outer `param` is GoogleTest's wrapper and the inner one the
                             // VoiceCase. Test names may hold only letters, digits and underscores
                             // and must not repeat, so a phrase such as "brief: a button" is
                             // converted first.
                             return case_test_name(param.param.name);
                         });

}  // namespace

namespace {

TEST(Voice, TheSheetIsReadFromTheMenu) {
    Script s = with_character("Nadia");
    s.key('l');
    RunResult r = play_in_game(s);
    ASSERT_TRUE(r.script_done) << r.stderr_text;
    // The sheet is one long utterance, recorded in cp437; it is converted to compare with the
    // UTF-8 literals here.
    std::string said = cp437_to_utf8(r.last_spoken());
    // rfind with position 0 can match only at the very start, so this checks how the text begins;
    // the next check accepts its phrase anywhere.
    EXPECT_EQ(said.rfind("Hoja del personaje. Identidad. Nombre: Nadia. Clan: ", 0), 0u) << said;
    EXPECT_NE(said.find(". Atributos. Físicos. Fuerza: 1 de 5. "), std::string::npos) << said;
}

// The credits are said as they show, and the menu's words cut them off; at the start the
// title is left to the voice's greeting, and shown again from the menu it is said. The
// farewell is said before the program ends.
TEST(Voice, TheTitleTheCreditsAndTheFarewellAreSaid) {
    Script s;
    // F1 shows the title and credits again, Esc asks whether to leave, and Enter answers "Sí".
    s.ext(SCAN_F1).key(ESC).key(ENTER);
    RunResult r = play_in_game(s);
    // Here the program ends by itself, so its exit status is checked instead of whether the script
    // was played to its end.
    ASSERT_EQ(r.status, 1);
    std::vector<std::string> said;
    for (const std::string& t : r.spoken)
        said.push_back(cp437_to_utf8(t));
    // The text stops before the version number, and the checks below compare only the beginning,
    // so a new version does not break them.
    const std::string credits = "Noctila, generador de personajes, versión ";
    // The count is asserted before any indexing. Utterances 0 and 1 belong to the start, 2 to 4 to
    // the return to the title, 5 to the question and 6 to the farewell.
    ASSERT_EQ(said.size(), 7u);
    EXPECT_EQ(said[0].rfind(credits, 0), 0u) << said[0];
    EXPECT_EQ(said[1], "Menú principal. Crear personaje");
    EXPECT_EQ(said[2], "Noctila, generador de personajes.");
    EXPECT_EQ(said[3].rfind(credits, 0), 0u) << said[3];
    EXPECT_EQ(said[4], "Menú principal. Crear personaje");
    EXPECT_EQ(said[5], "¿ Salir al DOS ? Sí");
    EXPECT_EQ(said[6], "Hasta la próxima noche.");
}

}  // namespace
