// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows build's PDF: none. Cairo and pango, which set the native build's, are not
// among the libraries it is built with; the message says what to use instead.
#include "hoja/hoja.h"

int export_pdf(const std::vector<HojaEntry>&, HojaPaper, HojaStyle, std::string*,
               std::string* error) {
    *error =
        "esta versión para Windows no escribe PDF: use --texto, --dos o --json, o la versión "
        "para Linux";
    return -1;
}
