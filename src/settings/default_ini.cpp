#include "settings/default_ini.h"

namespace {

// The host reads this file too: keep every blank, and "=" in column 13
// (column 14 for the Kugiri keys), as it has always been written.
constexpr std::string_view kDefaultIni =
    "[kakko]\n"
    "Kakko1      =<rt>\n"
    "Kakko2      =</rt>\n"
    "\n"
    "[kugiri]\n"
    "Kugiri1      =<ruby>\n"
    "Kugiri2      =</ruby>\n"
    "\n"
    "[font]\n"
    "Fname       =MS UI Gothic\n"
    "Fsize       =12\n"
    "FHsize      =16\n"
    "Fstyle      =0\n"
    "\n"
    "[wsize]\n"
    "Wsize_x     =380\n"
    "Wsize_y     =280\n"
    "\n"
    "[copy]\n"
    "Cflag       =1\n"
    "\n"
    "[ruby1]\n"
    "Oflag       =0\n"
    "Otango      =\n"
    "Oyomi       =\n"
    "\n"
    "[ruby2]\n"
    "Oflag       =0\n"
    "Otango      =\n"
    "Oyomi       =\n"
    "\n"
    "[ruby3]\n"
    "Oflag       =0\n"
    "Otango      =\n"
    "Oyomi       =\n"
    "\n"
    "[ruby4]\n"
    "Oflag       =0\n"
    "Otango      =\n"
    "Oyomi       =\n"
    "\n"
    "[ruby5]\n"
    "Oflag       =0\n"
    "Otango      =\n"
    "Oyomi       =\n";

static_assert(kDefaultIni.size() == 505);

}  // namespace

std::string_view Default_ini() { return kDefaultIni; }
