#include "platform/binary_stderr.h"

// POSIX streams carry bytes as they are.
void Set_binary_stderr() {}
