// SPDX-License-Identifier: GPL-3.0-or-later
// The load, save and delete dialog over the 20 save slots.
#pragma once

void storage_dialog();
