#pragma once

#include "settings/reading_settings.h"

// Start-up after the settings step: the single-instance test, the reading
// table, the engine prepared from `reading` (the settings' section
// [reading]), the server's message-only window "go_main", the host search, the
// ready line "a", the host watcher and the message loop. Returns only when
// the loop ends (status 0); every other way out ends the process at once.
int Run_server(const Reading_settings& reading);
