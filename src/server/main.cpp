#include "server/server_main.h"

int main(int argc, char** argv) { return Server_main(argc, argv); }
