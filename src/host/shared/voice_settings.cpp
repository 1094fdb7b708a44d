// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/voice_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MAX_LINES = 32;
constexpr size_t MAX_LINE = 254;

// The detail levels as the file names them, in SpeechDetail's order.
constexpr const char* DETAIL_NAMES[] = {"breve", "normal", "completo"};

bool parse_int(const char* text, long low, long high, int* out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || v < low || v > high) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r')
        ++end;
    if (*end != 0) return false;
    *out = static_cast<int>(v);
    return true;
}

bool parse_detail(const char* text, SpeechDetail* out) {
    size_t n = std::strcspn(text, " \t\r");
    if (text[n + std::strspn(text + n, " \t\r")] != 0) return false;
    for (int i = 0; i < 3; ++i) {
        if (std::strlen(DETAIL_NAMES[i]) == n && std::strncmp(text, DETAIL_NAMES[i], n) == 0) {
            *out = static_cast<SpeechDetail>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

int parse_voice_settings(const std::string& text, VoiceSettings* s) {
    VoiceSettings read;
    int lines = 0;
    if (text.find('\0') != std::string::npos) return -1;  // a text file has no NUL
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (++lines > MAX_LINES || end - start > MAX_LINE) return -1;  // not our file
        char line[MAX_LINE + 1];
        text.copy(line, end - start, start);
        line[end - start] = 0;
        start = end + 1;
        if (line[0] == '#' || line[0] == 0 || std::strcmp(line, "\r") == 0) continue;
        char* value = std::strchr(line, ' ');
        if (value == nullptr) return -1;
        *value++ = 0;
        int number = 0;
        if (std::strcmp(line, "rate") == 0) {
            if (!parse_int(value, VOICE_RATE_SLOWEST, VOICE_RATE_FASTEST, &read.rate)) return -1;
        } else if (std::strcmp(line, "detail") == 0) {
            if (!parse_detail(value, &read.detail)) return -1;
        } else if (std::strcmp(line, "earcons") == 0) {
            if (!parse_int(value, 0, 1, &number)) return -1;
            read.earcons = number != 0;
        } else {
            return -1;
        }
    }
    *s = read;
    return 0;
}

std::string format_voice_settings(const VoiceSettings& s) {
    char text[256];
    int detail = s.detail >= SPEECH_BRIEF && s.detail <= SPEECH_FULL ? s.detail : SPEECH_NORMAL;
    std::snprintf(text, sizeof text,
                  "# Noctila's voice as the player left it: its rate (-100 to 100), how much it\n"
                  "# says (breve, normal, completo) and whether its short sounds play.\n"
                  "rate %d\ndetail %s\nearcons %d\n",
                  s.rate, DETAIL_NAMES[detail], s.earcons ? 1 : 0);
    return text;
}

SpeechKey speech_key_of_function_key(int number, bool shift, bool other_modifiers) {
    if (other_modifiers) return SPEECH_KEY_NONE;
    if (shift) return number == 7 ? SPEECH_KEY_EARCONS : SPEECH_KEY_NONE;
    switch (number) {
        case 2:
            return SPEECH_KEY_REPEAT;
        case 3:
            return SPEECH_KEY_READ_PAGE;
        case 4:
            return SPEECH_KEY_READ_FOCUS;
        case 5:
            return SPEECH_KEY_SLOWER;
        case 6:
            return SPEECH_KEY_FASTER;
        case 7:
            return SPEECH_KEY_DETAIL;
        case 8:
            return SPEECH_KEY_SILENCE;
        default:
            return SPEECH_KEY_NONE;
    }
}

TextId change_voice_setting(SpeechKey key, VoiceSettings* s) {
    switch (key) {
        case SPEECH_KEY_SLOWER:
            if (s->rate - VOICE_RATE_STEP < VOICE_RATE_SLOWEST) return TEXT_VOICE_SLOWEST;
            s->rate -= VOICE_RATE_STEP;
            return TEXT_VOICE_SLOWER;
        case SPEECH_KEY_FASTER:
            if (s->rate + VOICE_RATE_STEP > VOICE_RATE_FASTEST) return TEXT_VOICE_FASTEST;
            s->rate += VOICE_RATE_STEP;
            return TEXT_VOICE_FASTER;
        case SPEECH_KEY_DETAIL:
            s->detail = s->detail == SPEECH_BRIEF    ? SPEECH_NORMAL
                        : s->detail == SPEECH_NORMAL ? SPEECH_FULL
                                                     : SPEECH_BRIEF;
            return s->detail == SPEECH_BRIEF    ? TEXT_VOICE_DETAIL_BRIEF
                   : s->detail == SPEECH_NORMAL ? TEXT_VOICE_DETAIL_NORMAL
                                                : TEXT_VOICE_DETAIL_FULL;
        case SPEECH_KEY_EARCONS:
            s->earcons = !s->earcons;
            return s->earcons ? TEXT_VOICE_EARCONS_ON : TEXT_VOICE_EARCONS_OFF;
        default:
            return TEXT_COUNT;
    }
}
