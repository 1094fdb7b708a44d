// SPDX-License-Identifier: GPL-3.0-or-later
#include "hoja/hoja.h"

int main(int argc, char** argv) {
    return hoja_main(argc, argv);
}
