/*
 * Passes the arguments through Utf8_args and returns Run_furigana's exit status.
 */
#include "furigana/cli.h"
#include "platform/args.h"

int main(int argc, char** argv) {
  Utf8_args utf8(argc, argv);
  return Run_furigana(utf8.argc, utf8.argv);
}
