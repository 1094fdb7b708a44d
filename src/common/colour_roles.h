// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed palette indices every screen relies on. The title picture's palette gives them
// their colours for the whole run; the artwork generator paints that palette to match.
#pragma once

inline constexpr int COLOUR_BLACK = 0;             // shadows
inline constexpr int COLOUR_TEXT = 15;             // normal text
inline constexpr int COLOUR_EMPTY_DOT = 219;       // a dot not bought
inline constexpr int COLOUR_EARLIER_DOT = 250;     // a dot owned before the freebie stage
inline constexpr int COLOUR_DISABLED_VALUE = 251;  // the value of a field that cannot be edited
inline constexpr int COLOUR_DARK_EDGE = 252;       // panel edge; the value of an editable field
inline constexpr int COLOUR_PANEL_FACE = 253;      // the face of a panel
inline constexpr int COLOUR_LIGHT_EDGE = 254;      // panel edge; labels, disabled ones too
inline constexpr int COLOUR_HIGHLIGHT = 255;       // the highlight and filled dots
