// SPDX-License-Identifier: GPL-3.0-or-later
#include "hoja/messages.h"

#include "hoja/hoja.h"

#include <cerrno>
#include <cstdio>

// Looks up the command's user texts by id, fills in their placeholders and prints them on standard
// error. Two of the functions turn an errno value or a save file's status into a reason, which
// callers pass to hoja_message as an argument before handing the result to say.
const char* hoja_text(TextId id) {
    return tr_utf8(id);
}

std::string hoja_message(TextId id, std::initializer_list<std::string> args) {
    std::string text = hoja_text(id), out;
    const std::string* arg = args.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        // Near the end compare sees fewer than two characters, so a lone last '%' is copied as it
        // is. So is a "%s" left over once the arguments run out.
        if (text.compare(i, 2, "%s") == 0 && arg != args.end()) {
            // The argument goes straight to the result and is not scanned again: a file called
            // "a%s.dat" keeps its name and takes no later argument.
            out += *arg++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

const char* failure_reason(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return hoja_text(TEXT_HOJA_NO_FOLDER);
        case EACCES:
        case EPERM:
        case EROFS:
            return hoja_text(TEXT_HOJA_PERMISSION);
        case ENOSPC:
        case EDQUOT:
            return hoja_text(TEXT_HOJA_NO_SPACE);
        case EFBIG:
            return hoja_text(TEXT_HOJA_TOO_BIG);
        case EISDIR:
            return hoja_text(TEXT_HOJA_IS_A_FOLDER);
        case ELOOP:
            return hoja_text(TEXT_HOJA_LINK_LOOP);
        case EPIPE:
            return hoja_text(TEXT_HOJA_PIPE_CLOSED);
        case EBADF:
            return hoja_text(TEXT_HOJA_DESCRIPTOR_CLOSED);
        // Also takes EIO, which write_stdout sets when a write fails without an errno.
        default:
            return hoja_text(TEXT_HOJA_WRITE_ERROR);
    }
}

const char* save_file_problem(SaveFileStatus status) {
    switch (status) {
        case SAVE_FILE_OK:
            return nullptr;
        case SAVE_FILE_MISSING:
            return hoja_text(TEXT_HOJA_SAVE_MISSING);
        case SAVE_FILE_UNREADABLE:
            return hoja_text(TEXT_HOJA_SAVE_UNREADABLE);
        case SAVE_FILE_OUT_OF_RANGE:
            return hoja_text(TEXT_HOJA_SAVE_OUT_OF_RANGE);
        case SAVE_FILE_EMPTY:
            return hoja_text(TEXT_HOJA_SAVE_EMPTY);
        case SAVE_FILE_FOREIGN:
            return hoja_text(TEXT_HOJA_SAVE_FOREIGN);
        case SAVE_FILE_SHORT:
            return hoja_text(TEXT_HOJA_SAVE_SHORT);
        case SAVE_FILE_LONG:
            return hoja_text(TEXT_HOJA_SAVE_LONG);
    }
    // Reached only by a value outside the cases above.
    return hoja_text(TEXT_HOJA_SAVE_UNREADABLE);
}

void say(const std::string& message) {
    std::fprintf(stderr, "noctila-hoja: %s\n", message.c_str());
}

// Being 0 or more, the 2 makes parse_options stop and becomes the exit status.
int usage_error(const std::string& message) {
    say(message);
    std::fprintf(stderr, "%s\n", hoja_text(TEXT_HOJA_TRY_HELP));
    return 2;
}
