// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/earcons.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double AMPLITUDE = 6000;  // well under the voice
constexpr int FADE_MS = 4;          // no click at a note's ends

struct Note {
    double hz;  // 0: a rest
    int ms;
};

void add_note(std::vector<int16_t>* out, Note n) {
    size_t count = static_cast<size_t>(EARCON_SAMPLE_RATE) * static_cast<size_t>(n.ms) / 1000;
    size_t fade = static_cast<size_t>(EARCON_SAMPLE_RATE) * FADE_MS / 1000;
    for (size_t i = 0; i < count; ++i) {
        double edge = static_cast<double>(std::min(i, count - 1 - i));
        double envelope = edge < static_cast<double>(fade) ? edge / static_cast<double>(fade) : 1;
        double t = static_cast<double>(i) / EARCON_SAMPLE_RATE;
        double v = n.hz > 0 ? std::sin(2 * PI * n.hz * t) * AMPLITUDE * envelope : 0;
        out->push_back(static_cast<int16_t>(v));
    }
}

std::vector<int16_t> notes(std::initializer_list<Note> list) {
    std::vector<int16_t> out;
    for (Note n : list)
        add_note(&out, n);
    return out;
}

}  // namespace

std::vector<int16_t> earcon_samples(Earcon earcon) {
    switch (earcon) {
        case EARCON_REFUSED:  // one low, dull knock
            return notes({{180, 70}});
        case EARCON_WRAPPED:  // two quick notes, down then back up: round to the start
            return notes({{880, 35}, {0, 10}, {660, 35}, {0, 10}, {880, 35}});
        case EARCON_SAVED:  // a rising chord, done
            return notes({{523, 50}, {659, 50}, {784, 80}});
        case EARCON_ERROR:  // a falling pair
            return notes({{440, 70}, {0, 15}, {294, 110}});
    }
    return {};
}

std::vector<int16_t> no_voice_beeps() {
    return notes({{1000, 90}, {0, 90}, {1000, 90}, {0, 90}, {1000, 90}});
}
