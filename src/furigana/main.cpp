#include "furigana/cli.h"

int main(int argc, char** argv) { return Run_furigana(argc, argv); }
