/*
 * Points descriptors 1 and 2 at /dev/null, keeping duplicates to restore them from.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "platform/quiet_stdio.h"

Quiet_stdio::Quiet_stdio() {
  // Text buffered earlier must still reach the real streams.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0) return;
  saved_out = dup(1);
  saved_err = dup(2);
  if (saved_out >= 0) dup2(null, 1);
  if (saved_err >= 0) dup2(null, 2);
  close(null);
}

Quiet_stdio::~Quiet_stdio() {
  // Text buffered during the silence must leave before the real descriptors return.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  if (saved_out >= 0) {
    dup2(saved_out, 1);
    close(saved_out);
  }
  if (saved_err >= 0) {
    dup2(saved_err, 2);
    close(saved_err);
  }
}
