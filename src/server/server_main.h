#pragma once

// The whole server: the settings step, then start-up and the message loop.
int Server_main(int argc, char** argv);
