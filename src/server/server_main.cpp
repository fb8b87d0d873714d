#include "server/server_main.h"

#include "hostlink/globals.h"
#include "hostlink/startup.h"
#include "platform/stdio.h"
#include "settings/settings.h"

int Server_main(int argc, char** argv) {
  // The host reads "a" and LF byte for byte; no CR may slip in.
  Set_binary_stdio();
  Cnfdata = Settings_step(argc, argv);
  return Run_server();
}
