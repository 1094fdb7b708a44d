#include "shell/main_menu.h"

#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "toolkit/fatal_exit.h"
#include "toolkit/screen.h"

// Tested in this order before anything else happens.
const ResourceFile RESOURCE_FILES[RESOURCE_COUNT] = {
    {"svga256.bgi", "Error: No se encontró el fichero \"SVGA256.BGI\".\n"_cp437},
    {"noctila.chr", "Error: No se encontró el fichero \"NOCTILA.CHR\".\n"_cp437},
    {"pequ.chr", "Error: No se encontró el fichero \"PEQU.CHR\".\n"_cp437},
    {"marmol.pan", "Error: No se encontró el fichero \"MARMOL.PAN\".\n"_cp437},
    {"menu.pan", "Error: No se encontró el fichero \"MENU.PAN\".\n"_cp437},
    {"menu2.pan", "Error: No se encontró el fichero \"MENU2.PAN\".\n"_cp437},
    {"noctila.pan", "Error: No se encontró el fichero \"NOCTILA.PAN\".\n"_cp437},
    {"fin.pan", "Error: No se encontró el fichero \"FIN.PAN\".\n"_cp437},
    {"leeme.txt",
     "Error: No se encontró el fichero \"LEEME.TXT\".\n(Y es una maravilla, así que haz "
     "UNDELETE. :) )\n"_cp437},
};

void main_menu() {
    for (const ResourceFile& r : RESOURCE_FILES) {
        if (!dos_file_exists(r.name)) fatal_exit(r.missing_message);
    }
    if (init_graphics() != 0) fatal_exit("Error: Es necesaria una tarjeta VGA/MCGA.\n");
    fatal_exit("");
}
