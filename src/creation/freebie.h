// The freebie stage: the points left to spend after the creation pages.
#pragma once

void freebie_stage();
