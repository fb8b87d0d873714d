/*
 * Points descriptors 1 and 2 at the NUL device, keeping duplicates to restore them from.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "platform/quiet_stdio.h"

Quiet_stdio::Quiet_stdio() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const int null = _open("NUL", _O_WRONLY);
  // Both saved descriptors stay -1, so the destructor puts nothing back.
  if (null < 0) return;
  saved_out = _dup(1);
  saved_err = _dup(2);
  if (saved_out >= 0) _dup2(null, 1);
  if (saved_err >= 0) _dup2(null, 2);
  _close(null);
}

// Flushes before restoring, or text buffered during the silence would appear afterwards.
Quiet_stdio::~Quiet_stdio() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  if (saved_out >= 0) {
    _dup2(saved_out, 1);
    _close(saved_out);
  }
  if (saved_err >= 0) {
    _dup2(saved_err, 2);
    _close(saved_err);
  }
}
