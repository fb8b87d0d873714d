/*
 * Hands Server_main the arguments held by utf8 and returns its status.
 */
#include "platform/args.h"
#include "server/server_main.h"

int main(int argc, char** argv) {
  Utf8_args utf8(argc, argv);
  return Server_main(utf8.argc, utf8.argv);
}
