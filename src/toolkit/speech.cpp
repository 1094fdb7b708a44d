// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/speech.h"

#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "texts/texts.h"

// Builds spoken text in a caller-owned fixed buffer and hands it to the host. The append functions
// continue from `length` and keep a zero after the last character, so an utterance must be cleared
// before its first append.
void utterance_clear(Utterance* u) {
    u->length = 0;
    u->text[0] = 0;
}

void utterance_add(Utterance* u, const char* text) {
    if (text == nullptr) return;
    // Stopping at 2047 characters keeps the last of the 2048 bytes for the terminator.
    while (*text != 0 && u->length < UTTERANCE_LENGTH)
        u->text[u->length++] = *text++;
    u->text[u->length] = 0;
}

void utterance_add_number(Utterance* u, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", n);
    utterance_add(u, digits);
}

void utterance_add_label(Utterance* u, const char* label) {
    if (label == nullptr) return;
    int end = static_cast<int>(std::strlen(label));
    // "Name : " is cut to "Name"; a label of only colons and spaces adds just the ": " below.
    while (end > 0 && (label[end - 1] == ':' || label[end - 1] == ' '))
        --end;
    for (int i = 0; i < end && u->length < UTTERANCE_LENGTH; ++i)
        u->text[u->length++] = label[i];
    u->text[u->length] = 0;
    utterance_add(u, ": ");
}

void utterance_end_sentence(Utterance* u) {
    // Spaces go first so the last real character decides: "Saved. " gains no second full stop, and
    // spaces alone leave an empty utterance.
    while (u->length > 0 && u->text[u->length - 1] == ' ')
        u->text[--u->length] = 0;
    if (u->length == 0) return;
    char last = u->text[u->length - 1];
    if (last != '.' && last != '?' && last != '!') utterance_add(u, ".");
    utterance_add(u, " ");
}

void say(const Utterance& u) {
    // Without the space a finished sentence leaves behind.
    Utterance trimmed = u;
    while (trimmed.length > 0 && trimmed.text[trimmed.length - 1] == ' ')
        trimmed.text[--trimmed.length] = 0;
    host_speak(trimmed.text);
}

void say_text(const char* text) {
    host_speak(text);
}

void say_character(char c, bool erased) {
    Utterance u;
    utterance_clear(&u);
    if (erased) utterance_add(&u, tr(TEXT_TYPED_ERASED));
    if (c == ' ') {
        utterance_add(&u, tr(TEXT_TYPED_SPACE));
    } else {
        // utterance_add reads up to a zero, so the character needs its own terminator.
        char one[2] = {c, 0};
        utterance_add(&u, one);
    }
    say(u);
}
