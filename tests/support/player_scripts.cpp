// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/player_scripts.h"

#include <cctype>

#include "common/text_codec.h"
#include "host/dos_keys.h"
#include "support/test_folder.h"

RunResult play_in_game(const Script& s) {
    TempFolder dir;
    lay_out_game(dir);
    return run_scenario(s, dir.path);
}

std::vector<std::string> last_spoken(const RunResult& r, size_t n) {
    std::vector<std::string> out;
    for (size_t i = r.spoken.size() > n ? r.spoken.size() - n : 0; i < r.spoken.size(); ++i)
        out.push_back(cp437_to_utf8(r.spoken[i]));
    return out;
}

std::string case_test_name(const char* name) {
    std::string n;
    for (const char* p = name; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

Script& repeat(Script& s, int n, int key) {
    for (int i = 0; i < n; ++i)
        s.key(key);
    return s;
}
Script& right(Script& s, int n) {
    for (int i = 0; i < n; ++i)
        s.ext(SCAN_RIGHT);
    return s;
}

Script with_character(const char* name) {
    Script s;
    s.key(ENTER).text(name).key(ESC);
    return s;
}
Script& open_files(Script& s) {
    return s.key('f').key(ENTER);
}

void brujah_identity(Script& s) {
    s.text("Lucía Brujah").key(TAB).text("1887").key(TAB).text("1912").key(TAB).text("25");
    s.key(TAB);            // past the disabled "Generación:" to "Naturaleza:"
    right(s, 3).key(TAB);  // nature 3, "Bufón"
    right(s, 1).key(TAB);  // demeanour 1
    s.key(TAB);            // clan stays Brujah
    s.text("Madrid").key(TAB).text("Anarquista").key(TAB).text("Noches de Madrid").key(TAB);
    s.key(ENTER);  // "Aceptar"
}
void brujah_priorities(Script& s) {
    s.key(TAB).key(TAB).key(ENTER);
}
void brujah_attributes(Script& s) {
    right(s, 4).key(TAB);           // Fuerza 5
    right(s, 3).key(TAB).key(TAB);  // Destreza 4, past Resistencia
    right(s, 4).key(TAB);           // Carisma 5
    right(s, 1).key(TAB).key(TAB);  // Manipulación 2, past Apariencia
    right(s, 3);                    // Percepción 4
    repeat(s, 3, TAB).key(ENTER);
}
void brujah_abilities(Script& s) {
    right(s, 3).key(TAB);  // talents: 9 points in Actuar, Alerta, Atléticas
    right(s, 3).key(TAB);
    right(s, 3);
    repeat(s, 8, TAB).key(ENTER);
    for (int i = 0; i < 4; ++i)
        right(s, 3).key(TAB);  // skills: 13 points
    right(s, 1);
    repeat(s, 6, TAB).key(ENTER);
    right(s, 3).key(TAB);  // knowledges: 5 points
    right(s, 2);
    repeat(s, 9, TAB).key(ENTER);
}
void brujah_disciplines(Script& s) {
    right(s, 1).key(TAB);  // Celeridad (the focus starts there)
    right(s, 1).key(TAB);  // Potencia
    right(s, 1).key(TAB);  // Presencia, then on to "Aceptar"
    s.key(ENTER);
}
void brujah_backgrounds(Script& s) {
    right(s, 2).key(TAB);   // Aliados 2
    right(s, 1).key(TAB);   // Contactos 1
    right(s, 2).key(TAB);   // Generación 2
    s.key(TAB).key(ENTER);  // past Rebaño to "Aceptar"
}
// The freebie stage's first page: Destreza 4 to 5 and Resistencia 1 to 3 spend all 15.
void brujah_freebies(Script& s) {
    s.key(TAB);
    right(s, 1).key(TAB);
    right(s, 2);
    repeat(s, 9, TAB).key(ENTER);  // "Aceptar"
}

void brujah_virtues(Script& s) {
    right(s, 2).key(TAB);  // Conciencia 3
    right(s, 2).key(TAB);  // Auto control 3
    right(s, 3).key(TAB);  // Coraje 4
    s.key(ENTER);
}

Script brujah_to_the_virtues() {
    Script s;
    s.key(ENTER);
    brujah_identity(s);
    brujah_priorities(s);
    brujah_attributes(s);
    brujah_abilities(s);
    brujah_disciplines(s);
    brujah_backgrounds(s);
    return s;
}

Script brujah_to_the_freebies() {
    Script s = brujah_to_the_virtues();
    brujah_virtues(s);
    return s;
}

Script complete_brujah() {
    Script s = brujah_to_the_freebies();
    brujah_freebies(s);
    return s;
}
