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

// The plain letters for cp437 128..255 where the locale lacks the character. "" drops it
// (the opening question and exclamation marks); nullptr gives '?'.
const char* const PLAIN[128] = {
    "C",     "u",     "e",     "a",     "a",     "a",     "a",     "c",  // 128 Ç ü é â ä à å ç
    "e",     "e",     "e",     "i",     "i",     "i",     "A",     "A",  // 136 ê ë è ï î ì Ä Å
    "E",     "ae",    "AE",    "o",     "o",     "o",     "u",     "u",  // 144 É æ Æ ô ö ò û ù
    "y",     "O",     "U",     "c",     "L",     "Y",     "Pts",   "f",  // 152 ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "a",     "i",     "o",     "u",     "n",     "N",     "a",     "o",  // 160 á í ó ú ñ Ñ ª º
    "",      "-",     "-",     "1/2",   "1/4",   "",      "\"",    "\"",  // 168 ¿ ⌐ ¬ ½ ¼ ¡ « »
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 176 shades, boxes
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, "ss",    nullptr, nullptr, nullptr, nullptr, "u",     nullptr,  // 224 α ß Γ π Σ σ µ τ
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "+-",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 240 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, " ",  // 248 ° ∙ · √ ⁿ ² ■ nbsp
};

}  // namespace

std::string utf8_to_cp437(std::string_view utf8) {
    return convert("CP437", "UTF-8", utf8, true, "");
}

std::string cp437_to_utf8(std::string_view cp437) {
    return convert("UTF-8", "CP437", cp437, false, "?");
}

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
        const char* plain = PLAIN[b - 128];
        out += plain != nullptr ? plain : "?";
    }
    if (can_convert) iconv_close(cd);
    return out;
}
