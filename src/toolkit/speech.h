// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says, built from the texts it draws: an utterance is put together piece
// by piece in a fixed buffer and handed to the host, which speaks it when speech is on.
#pragma once

inline constexpr int UTTERANCE_LENGTH = 2047;

struct Utterance {
    char text[UTTERANCE_LENGTH + 1];
    int length;
};

void utterance_clear(Utterance* u);
// Appends cp437 text; what does not fit is left out.
void utterance_add(Utterance* u, const char* text);
void utterance_add_number(Utterance* u, int n);
// A label as drawn, without the colon and spaces that end it on the screen, then ": ".
void utterance_add_label(Utterance* u, const char* label);
// Ends the sentence so far with ". " unless it already ends one.
void utterance_end_sentence(Utterance* u);
void say(const Utterance& u);
void say_text(const char* text);
// A typed or erased character, as screen readers echo it: a space is named.
void say_character(char c, bool erased);
