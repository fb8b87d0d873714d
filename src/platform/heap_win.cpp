#include "platform/heap.h"

// The Windows heap keeps freed blocks for reuse by itself.
void Keep_freed_memory() {}
