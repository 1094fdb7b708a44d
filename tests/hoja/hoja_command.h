// SPDX-License-Identifier: GPL-3.0-or-later
// Running noctila-hoja and the PDF tools from the tests, each in a folder of its own.
#pragma once

#include <string>
#include <vector>

// The command's run: exit status (128 + signal when killed), standard output and error.
struct CommandRun {
    int status = -1;
    std::string out, err;
};

struct RunOptions {
    bool closed_pipe = false;  // standard output is a pipe nobody reads
    long file_size_limit = -1;
    bool closed_streams = false;  // started with standard input, output and error closed
};

// noctila-hoja with `args`, started in `cwd`.
CommandRun hoja(const std::vector<std::string>& args, const std::string& cwd,
                const RunOptions& options = {});

// A shell command line (pdfinfo, pdftotext ...).
CommandRun tool(const std::string& command);

// The whole file; "" when it cannot be read.
std::string slurp(const std::string& path);
