/*
 * Scans the voicing table row by row, one function matching only a reading's start, the other any
 * position.
 */
#include "sub/readings/voicing.h"

const Voicing* First_voicing(std::string_view reading) {
  for (const Voicing& v : kVoicings) {
    if (reading.starts_with(v.plain)) return &v;
  }
  return nullptr;
}

bool Has_voiced(std::string_view reading) {
  for (const Voicing& v : kVoicings) {
    if (reading.find(v.voiced) != std::string_view::npos) return true;
  }
  return false;
}
