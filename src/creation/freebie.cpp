#include "creation/freebie.h"

// The stage's pages arrive with the freebie issue; until then the wizard completes at once.
void freebie_stage() {}
