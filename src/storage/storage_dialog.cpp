#include "storage/storage_dialog.h"

// The dialog arrives with character storage; until then the option returns at once.
void storage_dialog() {}
