// The creation pages, run from the main menu.
#pragma once

void creation_wizard();
