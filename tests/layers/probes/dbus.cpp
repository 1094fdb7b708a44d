// SPDX-License-Identifier: GPL-3.0-or-later
// A core file that reaches for the bus library must not compile.
#include <dbus/dbus.h>
int probe() {
    return dbus_bus_get(DBUS_BUS_SESSION, nullptr) != nullptr;
}
