#include "creation/wizard.h"

// The pages arrive with the creation wizard; until then choosing the option returns to the
// menu at once.
void creation_wizard() {}
