// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's character set on a POSIX system: the locale's, through iconv.
#include <iconv.h>
#include <langinfo.h>

#include <clocale>

#include "common/text_codec.h"
#include "host/system.h"

std::string cp437_to_locale(std::string_view cp437) {
    std::string out;
    iconv_t cd = iconv_open(nl_langinfo(CODESET), "CP437");
    bool can_convert = cd != reinterpret_cast<iconv_t>(-1);
    for (char c : cp437) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 128) {
            out += static_cast<char>(b);
            continue;
        }
        if (can_convert) {
            // One character at a time, without transliteration: glibc's under the C locale
            // gives '?' for every accented letter, so the fallback is ours.
            char in[1] = {static_cast<char>(b)};
            char converted[8];
            char* src = in;
            size_t src_left = 1;
            char* dst = converted;
            size_t dst_left = sizeof converted;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1) &&
                src_left == 0) {
                out.append(converted, sizeof converted - dst_left);
                continue;
            }
        }
        out += cp437_plain_form(b);
    }
    if (can_convert) iconv_close(cd);
    return out;
}

int system_write_text(FILE* stream, std::string_view cp437) {
    static bool locale_set = false;
    if (!locale_set) {
        std::setlocale(LC_CTYPE, "");
        locale_set = true;
    }
    std::string text = cp437_to_locale(cp437);
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() ? 0 : -1;
}
