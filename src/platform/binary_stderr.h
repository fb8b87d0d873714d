#pragma once

// Puts standard error into binary mode, so that what is written there
// arrives byte for byte (Windows' text mode turns LF into CR LF).
void Set_binary_stderr();
