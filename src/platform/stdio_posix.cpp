#include "platform/stdio.h"

// POSIX streams carry bytes as they are.
void Set_binary_stdio() {}
