#include "server/server_main.h"

#include "hostlink/globals.h"
#include "hostlink/startup.h"
#include "platform/binary_stderr.h"
#include "platform/stdio.h"
#include "settings/settings.h"

int Server_main(int argc, char** argv) {
  // The host reads "a" and LF byte for byte, and the server's lines on
  // standard error ("panic!!!", the log line) end in LF as on Linux.
  Set_binary_stdio();
  Set_binary_stderr();
  Reading_settings reading;
  Cnfdata = Settings_step(argc, argv, &reading);
  return Run_server(reading);
}
