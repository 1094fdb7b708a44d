// SPDX-License-Identifier: GPL-3.0-or-later
// The page's iconv: its terminal is the browser's console, in UTF-8, so the one conversion
// the program asks for is code page 437 to UTF-8, made by the program's own codec. The C
// library's iconv, with the tables of every character set it knows (a third of the page's
// program), stays out of the page; any other conversion is refused as an unknown one.
#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/text_codec.h"

namespace {

int only_conversion;

// A character set's name, in any letter case, without its dashes and underscores.
bool names(const char* name, const char* plain) {
    if (name == nullptr) return false;
    for (; *name != 0; ++name) {
        if (*name == '-' || *name == '_') continue;
        if (std::tolower(static_cast<unsigned char>(*name)) != *plain++) return false;
    }
    return *plain == 0;
}

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if (!(names(to, "utf8")) || !(names(from, "cp437") || names(from, "ibm437"))) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    return &only_conversion;
}

extern "C" size_t iconv(iconv_t, char** in, size_t* in_left, char** out, size_t* out_left) {
    if (in == nullptr || *in == nullptr) return 0;  // a reset: the conversion keeps no state
    while (*in_left > 0) {
        std::string utf8 = cp437_to_utf8(std::string_view(*in, 1));
        if (utf8.size() > *out_left) {
            errno = E2BIG;
            return static_cast<size_t>(-1);
        }
        std::memcpy(*out, utf8.data(), utf8.size());
        *out += utf8.size();
        *out_left -= utf8.size();
        ++*in;
        --*in_left;
    }
    return 0;
}

extern "C" int iconv_close(iconv_t) {
    return 0;
}
