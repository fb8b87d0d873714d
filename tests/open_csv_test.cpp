// Reading CSV for the kanji reading table, and the way out on a fault.

#include <gtest/gtest.h>

#include "sub/gcsv/open_csv.h"

namespace {

struct GoodCase {
  std::string bytes;
  std::vector<Csvrow> rows;
};

// Blank lines yield no row, spaces and tabs around a field stay, and a CR LF inside quotes becomes
// LF. A lone CR is kept within a field but dropped at the very end of the input. Empty input
// succeeds with no rows.
TEST(ParseCsv, ReadsRecordsByTheStrictRules) {
  const GoodCase cases[] = {
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\n\n\r\nc,d\n\n", {{"a", "b"}, {"c", "d"}}},
      {" a , b\t\nc,", {{" a ", " b\t"}, {"c", ""}}},
      {"\"a,b\",\"say \"\"hi\"\"\"\n\"\",x", {{"a,b", "say \"hi\""}, {"", "x"}}},
      {"\"two\nlines\",x\ny,z", {{"two\nlines", "x"}, {"y", "z"}}},
      {"\"two\r\nlines\",x", {{"two\nlines", "x"}}},
      {"a\rb,c\r", {{"a\rb", "c"}}},
      {",,\n,,", {{"", "", ""}, {"", "", ""}}},
      {"", {}},
      {"\n\n", {}},
  };
  for (const GoodCase& c : cases) {
    std::vector<Csvrow> rows;
    std::string error;
    EXPECT_TRUE(Parse_csv(c.bytes, rows, error)) << c.bytes << ": " << error;
    EXPECT_EQ(rows, c.rows) << c.bytes;
  }
}

TEST(ParseCsv, NamesTheFirstFault) {
  const std::pair<std::string, std::string> cases[] = {
      {"a,b\nc\n", "record on line 2: wrong number of fields"},
      {"a,b\n\nc,d,e", "record on line 3: wrong number of fields"},
      {"\"x\ny\",b\nc", "record on line 3: wrong number of fields"},
      {"a,b\"c", "parse error on line 1, column 4: bare \" in non-quoted-field"},
      {"a,\"b\"c", "parse error on line 1, column 6: extraneous or missing \" in quoted-field"},
      {"a,\"b", "parse error on line 1, column 5: extraneous or missing \" in quoted-field"},
      {"a,\"b\nc", "record on line 1; parse error on line 2, column 2: extraneous or missing \" in quoted-field"},
  };
  for (const auto& [bytes, want] : cases) {
    std::vector<Csvrow> rows;
    std::string error;
    EXPECT_FALSE(Parse_csv(bytes, rows, error)) << bytes;
    EXPECT_EQ(error, want) << bytes;
  }
}

TEST(OpenCsv, AFaultyTableGivesNoRowsAndTheError) {
  const std::pair<std::string, std::string> cases[] = {
      {"kanji,yomi1\n日,ひ\n月\n", "record on line 3: wrong number of fields"},
      {"a,\"b", "parse error on line 1, column 5: extraneous or missing \" in quoted-field"},
  };
  for (const auto& [bytes, want] : cases) {
    const Csv_table table = Open_csv_bytes(bytes);
    EXPECT_TRUE(table.rows.empty()) << bytes;
    EXPECT_EQ(table.error, want) << bytes;
  }
}

TEST(OpenCsv, TheLastLineIsAWholeRow) {
  // With no final newline, the trailing comma still makes an empty third field, matching the
  // header's three.
  const Csv_table table = Open_csv_bytes("kanji,yomi1,yomi2\n騙,だま,");
  EXPECT_EQ(table.error, "");
  // Stops the test here, since the next line indexes the second row.
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[1], (Csvrow{"騙", "だま", ""}));
}

}  // namespace
