#include "furigana/settings_file.h"

#include <string_view>

#include "platform/file_name.h"
#include "text/utf8.h"

Cnfdata_read Read_command_settings(const std::string& path, std::string& note) {
  const Whole_file file = Read_whole_file(path);
  if (file.read) {
    std::string_view bytes = file.bytes;
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    bool ascii = true;
    for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (bom || (!ascii && utf8::Is_valid(bytes))) {
      note = "furigana: '" + path + "' is read as UTF-8 (the server reads it as Shift_JIS)\n";
      if (bom) bytes.remove_prefix(3);
      return Parse_cnfdata(bytes, path, true);
    }
  }
  // Shift_JIS, or a file that is missing or cannot be read: as the server
  // reads it, with its messages.
  return Read_cnfdata(path);
}
