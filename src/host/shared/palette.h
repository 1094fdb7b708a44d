// SPDX-License-Identifier: GPL-3.0-or-later
// The VGA palette as today's screens and files take it.
#pragma once

#include <cstdint>

// A DAC register holds 6 bits (0..63; higher bits are ignored, as the DAC ignored them):
// spread over 8 bits so 0 stays 0 and 63 becomes 255.
uint8_t dac_to_8bit(uint8_t component);

// 256 entries of 6-bit red, green, blue as 0xAARRGGBB, opaque.
void expand_palette(const uint8_t* rgb768, uint32_t argb[256]);
