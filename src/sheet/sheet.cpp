// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet.h"

#include "host/host.h"
#include "model/character.h"

// The printer slot is usable from the start; the file slot holds nullptr until opened, and a write
// before that marks it failed.
OutputStream output_streams[2] = {{nullptr, 1, 0}, {nullptr, 0, 0}};

// failed is only set here, not cleared, so one bad write still shows after later good ones.
void stream_write(OutputStream* stream, const std::string& bytes) {
    if (stream->is_printer) {
        if (host_printer_write(bytes.data(), bytes.size()) != 0) stream->failed = 1;
        return;
    }
    if (stream->file == nullptr ||
        std::fwrite(bytes.data(), 1, bytes.size(), stream->file) != bytes.size()) {
        stream->failed = 1;
    }
}

void write_sheet(OutputStream* stream, const char* line_end) {
    stream_write(stream, format_sheet(character, line_end));
}
