#include "settings/known_list.h"

#include <algorithm>
#include <filesystem>

#include "platform/file_name.h"
#include "text/sjis.h"
#include "text/trim.h"

Known_list Read_known_list(std::string_view value, const std::string& folder, const std::string& where) {
  Known_list list;
  for (std::size_t begin = 0; begin <= value.size();) {
    std::size_t end = value.find_first_of(",;", begin);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view part = Trim(value.substr(begin, end - begin), " \t");
    begin = end + 1;
    if (part.empty()) continue;
    if (part == "joyo") {
      list.grade = 8;
    } else if (part.starts_with("grade:")) {
      const std::string_view n = part.substr(6);
      if (n.size() == 1 && n[0] >= '1' && n[0] <= '6') {
        list.grade = std::max(list.grade, n[0] - '0');
      } else {
        list.report += where + ": no school grade " + std::string(n) + " (grades are 1 to 6); ignored\n";
      }
    } else if (part.starts_with("file:") && part.size() > 5) {
      const std::string_view name = part.substr(5);
      std::filesystem::path file = Path_from_utf8(name);
      if (!file.is_absolute()) file = Path_from_utf8(folder) / file;
      const Whole_file text = Read_whole_file(Utf8_from_path(file));
      if (!text.read) {
        list.report += where + ": cannot read the known-kanji file '" + Utf8_from_path(file) + "'; ignored\n";
        continue;
      }
      list.texts.push_back(Utf8_or_sjis(text.bytes));
    } else {
      list.report += where + ": unknown part '" + std::string(part) + "' (grade:N, joyo or file:PATH); ignored\n";
    }
  }
  return list;
}

std::string Folder_of(const std::string& settings_path) {
  return Utf8_from_path(Path_from_utf8(settings_path).parent_path());
}
