#pragma once

// Keeps memory that a document's work frees for the next piece of it,
// instead of handing it back to the system at once and faulting it in
// again: a book frees and takes again megabytes per chapter on every
// thread. Up to a few MiB per heap stay reserved; larger blocks still come
// from and go back to the system directly. Call before the work starts;
// a no-op where the allocator has no such setting.
void Keep_freed_memory();
