// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says, built from the texts it draws: an utterance is put together piece
// by piece in a fixed buffer and handed to the host, which speaks it when speech is on.
#pragma once

#include "host/host.h"

inline constexpr int UTTERANCE_LENGTH = 2047;

struct Utterance {
    char text[UTTERANCE_LENGTH + 1];
    int length;
};

void utterance_clear(Utterance* u);
// Appends cp437 text; what does not fit is left out.
void utterance_add(Utterance* u, const char* text);
void utterance_add_number(Utterance* u, int n);
// Appends a catalogue text with its printf conversions filled in.
void utterance_add_format(Utterance* u, const char* format, ...);
// ", 5 de 9": where a value or a control stands among its kind.
void utterance_add_place(Utterance* u, int place, int count);
// A label as drawn, without the colon and spaces that end it on the screen, then ": ".
void utterance_add_label(Utterance* u, const char* label);
// Ends the sentence so far with ". " unless it already ends one.
void utterance_end_sentence(Utterance* u);
void say(const Utterance& u);
void say_text(const char* text);
// A page read whole (the read-the-page key): the page, then which keys the voice listens to.
void say_page(Utterance* u);

// How much the voice says now, as the player set it.
inline SpeechDetail speech_detail() {
    return host_speech_detail();
}

// What happened a moment ago and shows nowhere on the screen (a save that succeeded): said
// at the start of the next utterance, so the screen that follows at once does not cut it off.
void say_next(const char* text);

// A typed or erased character, as screen readers echo it: a space and the punctuation are
// named, a capital is marked.
void say_character(char c, bool erased);
// A key that did nothing: a field full or empty is said, any other plays the short sound.
void say_field_full();
void say_field_empty();
void say_refused();
