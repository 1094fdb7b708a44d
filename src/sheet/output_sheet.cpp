#include "sheet/output_sheet.h"

// The output dialog arrives with the character sheet; until then the option returns at once.
void output_sheet() {}
