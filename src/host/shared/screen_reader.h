// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's screen-reader flag: whether a screen reader runs, which switches speech on
// when the player did not say. Asked once, from the speech worker's thread; it must answer
// within about half a second. Implemented by the desktop's bus service (host/dbus/), or by
// host/null/null_screen_reader.cpp where there is none.
#pragma once

bool screen_reader_running();
