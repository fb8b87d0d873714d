#pragma once

// Puts standard input and output into binary mode, so that no byte is
// added or dropped on the way (Windows' text mode turns LF into CR LF).
void Set_binary_stdio();
