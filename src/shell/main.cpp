/*
 * Runs the whole program through main_menu, which never returns here.
 */
#include "shell/main_menu.h"

int main() {
    main_menu();
}
