// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/speech.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "texts/texts.h"

namespace {

// The word that begins the next utterance, kept until it is said.
Utterance pending = {{0}, 0};

// The printable characters a voice would say as a short noise or not at all, by name.
struct NamedCharacter {
    char c;
    TextId name;
};
constexpr NamedCharacter NAMED_CHARACTERS[] = {
    {'!', TEXT_TYPED_EXCLAMATION},
    {'"', TEXT_TYPED_QUOTE},
    {'#', TEXT_TYPED_HASH},
    {'$', TEXT_TYPED_DOLLAR},
    {'%', TEXT_TYPED_PERCENT},
    {'&', TEXT_TYPED_AMPERSAND},
    {'\'', TEXT_TYPED_APOSTROPHE},
    {'(', TEXT_TYPED_OPEN_PARENTHESIS},
    {')', TEXT_TYPED_CLOSE_PARENTHESIS},
    {'*', TEXT_TYPED_ASTERISK},
    {'+', TEXT_TYPED_PLUS},
    {',', TEXT_TYPED_COMMA},
    {'-', TEXT_TYPED_HYPHEN},
    {'.', TEXT_TYPED_PERIOD},
    {'/', TEXT_TYPED_SLASH},
    {':', TEXT_TYPED_COLON},
    {';', TEXT_TYPED_SEMICOLON},
    {'<', TEXT_TYPED_LESS},
    {'=', TEXT_TYPED_EQUALS},
    {'>', TEXT_TYPED_GREATER},
    {'?', TEXT_TYPED_QUESTION},
    {'@', TEXT_TYPED_AT},
    {'[', TEXT_TYPED_OPEN_BRACKET},
    {'\\', TEXT_TYPED_BACKSLASH},
    {']', TEXT_TYPED_CLOSE_BRACKET},
    {'^', TEXT_TYPED_CARET},
    {'_', TEXT_TYPED_UNDERSCORE},
    {'`', TEXT_TYPED_GRAVE},
    {'{', TEXT_TYPED_OPEN_BRACE},
    {'|', TEXT_TYPED_BAR},
    {'}', TEXT_TYPED_CLOSE_BRACE},
    {'~', TEXT_TYPED_TILDE},
    {' ', TEXT_TYPED_SPACE},
};

// cp437's capital N with tilde, the one capital beyond ASCII the line editor takes.
constexpr char CAPITAL_N_TILDE = static_cast<char>(0xA5);

bool is_capital(char c) {
    return (c >= 'A' && c <= 'Z') || c == CAPITAL_N_TILDE;
}

// Hands `text` to the host, the pending word before it.
void speak(const char* text) {
    if (pending.length == 0) {
        host_speak(text);
        return;
    }
    Utterance u = pending;
    utterance_clear(&pending);
    utterance_end_sentence(&u);
    utterance_add(&u, text);
    host_speak(u.text);
}

}  // namespace

void utterance_clear(Utterance* u) {
    u->length = 0;
    u->text[0] = 0;
}

void utterance_add(Utterance* u, const char* text) {
    if (text == nullptr) return;
    while (*text != 0 && u->length < UTTERANCE_LENGTH)
        u->text[u->length++] = *text++;
    u->text[u->length] = 0;
}

void utterance_add_number(Utterance* u, int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", n);
    utterance_add(u, digits);
}

void utterance_add_format(Utterance* u, const char* format, ...) {
    char piece[UTTERANCE_LENGTH + 1];
    va_list args;
    va_start(args, format);
    // The catalogue's texts are the formats: the build checks that each has the conversions
    // the code gives it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::vsnprintf(piece, sizeof piece, format, args);
#pragma GCC diagnostic pop
    va_end(args);
    utterance_add(u, piece);
}

void utterance_add_label(Utterance* u, const char* label) {
    if (label == nullptr) return;
    int end = static_cast<int>(std::strlen(label));
    while (end > 0 && (label[end - 1] == ':' || label[end - 1] == ' '))
        --end;
    for (int i = 0; i < end && u->length < UTTERANCE_LENGTH; ++i)
        u->text[u->length++] = label[i];
    u->text[u->length] = 0;
    utterance_add(u, ": ");
}

void utterance_end_sentence(Utterance* u) {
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
    speak(trimmed.text);
}

void say_text(const char* text) {
    speak(text);
}

void utterance_add_place(Utterance* u, int place, int count) {
    utterance_add_format(u, tr(TEXT_SPEECH_PLACE), place, count);
}

void say_page(Utterance* u) {
    utterance_end_sentence(u);
    utterance_add(u, tr(TEXT_SPEECH_KEYS));
    say(*u);
}

void say_next(const char* text) {
    utterance_clear(&pending);
    utterance_add(&pending, text);
}

void say_character(char c, bool erased) {
    Utterance u;
    utterance_clear(&u);
    if (erased) utterance_add(&u, tr(TEXT_TYPED_ERASED));
    for (const NamedCharacter& n : NAMED_CHARACTERS) {
        if (n.c == c) {
            utterance_add(&u, tr(n.name));
            say(u);
            return;
        }
    }
    if (is_capital(c)) utterance_add(&u, tr(TEXT_TYPED_CAPITAL));
    char one[2] = {c, 0};
    utterance_add(&u, one);
    say(u);
}

void say_field_full() {
    say_text(tr(TEXT_TYPED_FULL));
}

void say_field_empty() {
    say_text(tr(TEXT_TYPED_EMPTY));
}

void say_refused() {
    host_earcon(EARCON_REFUSED);
}
