// A core file that reaches for CUPS must not compile.
#include <cups/cups.h>
int probe() {
    return cupsLastError() != 0;
}
