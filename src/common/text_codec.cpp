// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_codec.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <string>

namespace {

// Converts with iconv; on an input sequence the target cannot take, skips one input
// character (one byte for cp437, one whole UTF-8 sequence otherwise) and writes `fallback`.
std::string convert(const char* to, const char* from, std::string_view in, bool utf8_input,
                    const char* fallback) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char buffer[256];
    while (src_left > 0) {
        char* dst = buffer;
        size_t dst_left = sizeof buffer;
        size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: skip the offending character.
        size_t skip = 1;
        if (utf8_input) {
            while (skip < src_left && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80) {
                ++skip;
            }
        }
        src += skip;
        src_left -= skip;
        out += fallback;
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string utf8_to_cp437(std::string_view utf8) {
    return convert("CP437", "UTF-8", utf8, true, "");
}

std::string cp437_to_utf8(std::string_view cp437) {
    return convert("UTF-8", "CP437", cp437, false, "?");
}

std::string cp437_to_locale(std::string_view cp437) {
    std::string target = nl_langinfo(CODESET);
    target += "//TRANSLIT";
    return convert(target.c_str(), "CP437", cp437, false, "?");
}
