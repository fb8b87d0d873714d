/*
 * Splits the value into parts first and turns them into one grade and a list of decoded texts
 * later. Parsing opens no file and stops at no mistake: a wrong piece becomes a bad part that
 * carries its own message, which Read_known_list puts in the report when it reaches that part.
 */
#include "settings/known_list.h"

#include <algorithm>

#include "platform/file_name.h"
#include "settings/reading_settings.h"
#include "text/sjis.h"
#include "text/trim.h"

Known_setting Parse_known_list(std::string_view value, const std::string& folder, const std::string& where) {
  Known_setting setting;
  setting.where = where;
  // In "grade:3, joyo" the first piece ends at 7 and the next begins at 8; the last ends at the
  // size, 13, so begin becomes 14 and the loop stops.
  for (std::size_t begin = 0; begin <= value.size();) {
    std::size_t end = value.find_first_of(",;", begin);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view text = Trim(value.substr(begin, end - begin), " \t");
    begin = end + 1;
    if (text.empty()) continue;
    Known_part part;
    if (text == "joyo") {
      part.kind = Known_part::Kind::grade;
      part.grade = 8;
    } else if (text.starts_with("grade:")) {
      const std::string_view n = text.substr(6);
      // Exactly one digit is taken, so "grade:", "grade:12" and "grade: 3" all become bad parts.
      if (n.size() == 1 && n[0] >= '1' && n[0] <= '6') {
        part.kind = Known_part::Kind::grade;
        part.grade = n[0] - '0';
      } else {
        part.problem = "no school grade " + std::string(n) + " (grades are 1 to 6)";
      }
    } else if (text.starts_with("file:") && text.size() > 5) {
      // The split came first, so a path cannot hold a comma or a semicolon.
      part.kind = Known_part::Kind::file;
      part.path = Resolve_path(text.substr(5), folder);
    } else {
      part.problem = "unknown part '" + std::string(text) + "' (grade:N, joyo or file:PATH)";
    }
    setting.parts.push_back(std::move(part));
  }
  return setting;
}

Known_list Read_known_list(const Known_setting& setting) {
  Known_list list;
  for (const Known_part& part : setting.parts) {
    switch (part.kind) {
      case Known_part::Kind::grade:
        // Grades do not add up: "joyo,grade:2" gives max(8, 2) = 8, in either order.
        list.grade = std::max(list.grade, part.grade);
        break;
      case Known_part::Kind::file: {
        const Whole_file text = Read_whole_file(part.path);
        if (!text.read) {
          list.report += setting.where + ": cannot read the known-kanji file '" + part.path + "'; ignored\n";
          // Leaves the switch, not the loop, so the parts after an unreadable file still count.
          break;
        }
        list.texts.push_back(Utf8_or_sjis(text.bytes));
        break;
      }
      case Known_part::Kind::bad:
        list.report += setting.where + ": " + part.problem + "; ignored\n";
        break;
    }
  }
  return list;
}
