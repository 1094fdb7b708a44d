// The character sheet's output to the printer or a file.
#pragma once

void output_sheet();
