#pragma once
// Silences a library that talks on the process's standard streams: while
// a Quiet_stdio lives, what anyone writes to standard output or standard
// error goes nowhere. The server's standard output belongs to the host,
// and the command's to its result.

struct Quiet_stdio {
  Quiet_stdio();
  ~Quiet_stdio();
  Quiet_stdio(const Quiet_stdio&) = delete;
  Quiet_stdio& operator=(const Quiet_stdio&) = delete;

  int saved_out = -1;  // the streams' own descriptors, put back at the end
  int saved_err = -1;
};
