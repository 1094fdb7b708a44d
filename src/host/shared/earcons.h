// SPDX-License-Identifier: GPL-3.0-or-later
// The short sounds that go with speech (host.h's Earcon), and the three beeps that say no
// voice can be had, as samples any host's sound output plays: mono, signed 16-bit, at
// EARCON_SAMPLE_RATE. Each is distinct by its notes and their direction, and short (under a
// fifth of a second), so it never holds up the words that follow.
#pragma once

#include <cstdint>
#include <vector>

#include "host/host.h"

inline constexpr int EARCON_SAMPLE_RATE = 22050;

std::vector<int16_t> earcon_samples(Earcon earcon);
std::vector<int16_t> no_voice_beeps();
