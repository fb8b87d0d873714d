// Books: which entries of an EPUB are annotated, how every other one is
// copied, and the errors of broken books. The markup annotation is a
// double here (markup_double.cpp) that marks each document it is given,
// so that the tests see what the book code sent where.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "documents/epub.h"
#include "documents/epub_package.h"
#include "sub/analysis/jobs.h"
#include "zip_fixture.h"

namespace {

// Builds small ZIP books in memory, hands them to Annotate_epub and checks either the book or the
// error that comes back. Package, Item and Itemref assemble the package document as text, Make_zip
// packs it with the other entries, and Annotate unpacks the output so that entries can be compared
// one by one. A chapter counts as annotated when its old content follows the double's marker, so
// exact equality also shows how often it was sent. Tests of failures call Annotate_epub directly,
// because Annotate expects success. The job count set by Set_jobs outlives a test, so tests that
// change it end by setting 0.
const std::string kContainer =
    "<?xml version=\"1.0\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles><rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
    "</rootfiles></container>\n";

// The arguments go in as raw XML without escaping, which lets callers pass strings of Item and
// Itemref elements. The version matters: it decides whether text/html in the spine is annotated.
std::string Package(const std::string& version, const std::string& manifest, const std::string& spine) {
  return "<?xml version=\"1.0\"?>\n<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"" + version +
         "\" unique-identifier=\"id\"><metadata/>\n<manifest>" + manifest + "</manifest>\n<spine>" + spine +
         "</spine></package>\n";
}

// The href is written as a URL relative to the package document, not as an entry name: with the
// package in OEBPS/, "Text/two%20b.xhtml" stands for the entry "OEBPS/Text/two b.xhtml".
std::string Item(const std::string& id, const std::string& href, const std::string& type) {
  return "<item id=\"" + id + "\" href=\"" + href + "\" media-type=\"" + type + "\"/>";
}

std::string Itemref(const std::string& id) { return "<itemref idref=\"" + id + "\"/>"; }

std::string Chapter(const std::string& text) {
  return "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>" + text + "</p></body></html>";
}

// A book of three chapters (the second stored, the third in the spine
// first), a folder, a picture, a style sheet and entries whose names are
// not to be followed.
std::vector<Zip_entry> Book() {
  // The three chapters spell their hrefs differently on purpose: plain, percent-encoded, and with
  // ".." and "." steps. The last goes up from OEBPS/ and down again, so it must end at
  // "OEBPS/Text/three.xhtml".
  std::string manifest = Item("c1", "Text/one.xhtml", "application/xhtml+xml") +
                         Item("c2", "Text/two%20b.xhtml", "application/xhtml+xml") +
                         Item("c3", "../OEBPS/Text/./three.xhtml", "application/xhtml+xml") +
                         Item("css", "style.css", "text/css") + Item("img", "cover.png", "image/png");
  // c1 stands in the spine twice, yet its entry may be annotated only once; a second pass would
  // put a second marker in front. The order also differs from the archive's, which the output must
  // keep.
  std::string spine = Itemref("c3") + Itemref("c1") + Itemref("c2") + Itemref("c1");
  // The picture's first bytes contain NULs, so their length is given: 8 of signature, 4 of chunk
  // length and 4 of "IHDR" make 16. Without it the string would end at the first NUL. The picture
  // also carries an extra field and a comment, so that losing either in the copy shows.
  return {
      {"mimetype", "application/epub+zip", true},
      {"META-INF/container.xml", kContainer},
      {"OEBPS/", "", true},
      {"OEBPS/content.opf", Package("3.0", manifest, spine)},
      {"OEBPS/Text/one.xhtml", Chapter("一")},
      {"OEBPS/Text/two b.xhtml", Chapter("二"), true},
      {"OEBPS/style.css", "p { margin: 0 }", false, 1},
      // Stored, though it would compress: it must stay stored.
      {"OEBPS/cover.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(400, 'x'), true, 0,
       1600000000, "xx", "cover"},
      {"OEBPS/Text/three.xhtml", Chapter("三")},
      {"../outside.txt", "up"},
      {"/absolute.txt", "root"},
      {"OEBPS\\back.txt", "slash"},
  };
}

Markup_settings Settings() { return {}; }

struct Annotated {
  std::vector<Zip_entry> entries;
  std::string comment;
};

// A function that returns a value cannot use ASSERT macros, so a failure is recorded with EXPECT
// and the entry list stays empty. Callers then assert the number of entries before they index into
// it.
Annotated Annotate(const std::string& book) {
  Epub_result result = Annotate_epub(book, Settings());
  EXPECT_EQ(result.error, "");
  Annotated a;
  if (result.error.empty()) a.entries = Read_zip(result.book, &a.comment);
  return a;
}

// The result points into the given vector, which must therefore outlive it unchanged. The first
// entry of that name wins, and an absent name gives null.
const Zip_entry* Find(const std::vector<Zip_entry>& entries, const std::string& name) {
  for (const auto& e : entries) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

TEST(Epub, ChaptersOfTheSpineAreAnnotatedOnceAndEveryOtherEntryIsCopiedAsItIs) {
  auto input = Book();
  std::string bytes = Make_zip(input, "archive note");
  Annotated out = Annotate(bytes);
  // The input is read back from its own archive instead of being compared as Book() lists it,
  // because the compressed bytes and attributes to compare with are those the archive really
  // holds.
  auto in = Read_zip(bytes);
  // This has to stop the test on failure, since the loop below uses one index for both lists.
  ASSERT_EQ(out.entries.size(), in.size());
  EXPECT_EQ(out.comment, "archive note");
  for (std::size_t i = 0; i < in.size(); ++i) {
    SCOPED_TRACE(in[i].name);
    EXPECT_EQ(out.entries[i].name, in[i].name);  // same order, names untouched
    EXPECT_EQ(out.entries[i].mtime, in[i].mtime);
    if (i > 0) {  // mimetype's are libzip's own
      EXPECT_EQ(out.entries[i].attributes, in[i].attributes);
    }
    EXPECT_EQ(out.entries[i].stored, in[i].stored);
    EXPECT_EQ(out.entries[i].extra, in[i].extra);
    EXPECT_EQ(out.entries[i].comment, in[i].comment);
  }
  // Equality with a single marker covers the repeated spine entry as well: two passes over
  // one.xhtml would leave two markers.
  EXPECT_EQ(Find(out.entries, "OEBPS/Text/one.xhtml")->content, "<!--xhtml-->" + Chapter("一"));
  EXPECT_EQ(Find(out.entries, "OEBPS/Text/two b.xhtml")->content, "<!--xhtml-->" + Chapter("二"));
  EXPECT_EQ(Find(out.entries, "OEBPS/Text/three.xhtml")->content, "<!--xhtml-->" + Chapter("三"));
  // The rest: the very compressed bytes (the style sheet was deflated at
  // level 1, which a recompression would not give back).
  for (const char* name : {"META-INF/container.xml", "OEBPS/", "OEBPS/content.opf", "OEBPS/style.css", "OEBPS/cover.png",
                           "../outside.txt", "/absolute.txt", "OEBPS\\back.txt"}) {
    SCOPED_TRACE(name);
    // Equal content alone would also hold after unpacking and compressing again; equal raw bytes
    // show that the compressed data was passed through.
    EXPECT_EQ(Find(out.entries, name)->raw, Find(in, name)->raw);
    EXPECT_EQ(Find(out.entries, name)->content, Find(in, name)->content);
  }
}

TEST(Epub, MimetypeIsWrittenFirstStoredAndWithoutExtraField) {
  auto input = Book();
  // Last, deflated and with an extra field in the book read.
  Zip_entry mimetype = input.front();
  mimetype.stored = false;
  mimetype.extra = "zz";
  input.erase(input.begin());
  // With mimetype moved to the back the archive starts with the container, so the check on the
  // input below must fail although the book itself can still be annotated.
  input.push_back(mimetype);
  std::string bytes = Make_zip(input);
  EXPECT_FALSE(Looks_like_epub(bytes));
  Epub_result result = Annotate_epub(bytes, Settings());
  ASSERT_EQ(result.error, "");
  // The local header: signature, method 0, name length 8, extra length 0.
  const std::string& b = result.book;
  // A local header takes 30 bytes, the name "mimetype" 8 and "application/epub+zip" 20, together
  // 58. Checking the size first keeps the substrings below within the book.
  ASSERT_GT(b.size(), 58u);
  EXPECT_EQ(b.substr(0, 4), std::string("PK\3\4", 4));
  EXPECT_EQ(b.substr(8, 2), std::string("\0\0", 2));
  // Two little-endian 16-bit numbers stand side by side here: the name length at offset 26 and the
  // extra length at 28. The explicit 4 is needed because the literal contains NULs.
  EXPECT_EQ(b.substr(26, 4), std::string("\x08\0\0\0", 4));
  EXPECT_EQ(b.substr(30, 28), "mimetypeapplication/epub+zip");
  EXPECT_TRUE(Looks_like_epub(b));
  auto out = Read_zip(b);
  ASSERT_EQ(out.size(), input.size());
  // Apart from mimetype the entries keep their order: what came first in the input is now second,
  // and what stood just before the moved mimetype is last.
  EXPECT_EQ(out[1].name, "META-INF/container.xml");
  EXPECT_EQ(out.back().name, "OEBPS\\back.txt");
}

TEST(Epub, LooksLikeEpub) {
  // The shortest prefix that is recognised ends with the type's last character, at 30 + 8 + 20 =
  // 58 bytes, hence the cases cut at 58 and 57.
  std::string book = Make_zip(Book());
  auto deflated = Book();
  deflated[0].stored = false;
  auto other = Book();
  other[0].content = "application/zip";
  auto second = Book();
  std::swap(second[0], second[1]);
  auto extra = Book();
  // In a local header the extra field lies between the name and the data, so the type no longer
  // starts at byte 38 and has to be looked for behind that field.
  extra[0].extra = "padding";
  struct Case {
    const char* what;
    std::string bytes;
    bool epub;
  } cases[] = {
      {"a book", book, true},
      {"its first 58 bytes", book.substr(0, 58), true},
      {"one byte short", book.substr(0, 57), false},
      {"mimetype deflated", Make_zip(deflated), false},
      {"another type", Make_zip(other), false},
      {"mimetype second", Make_zip(second), false},
      {"mimetype with an extra field", Make_zip(extra), true},  // against the rules, but read as a book
      {"text", "漢字を食べる", false},
      {"nothing", "", false},
      {"a bare signature", std::string("PK\3\4", 4), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Looks_like_epub(c.bytes), c.epub) << c.what;
}

TEST(Epub, HtmlOfTheSpineIsAnnotatedAsHtmlInEpub2Only) {
  std::string manifest = Item("x", "x.xhtml", "application/xhtml+xml") + Item("h", "h.html", "text/html") +
                         Item("s", "s.svg", "image/svg+xml");
  std::string spine = Itemref("x") + Itemref("h") + Itemref("s");
  // Both rounds use the same manifest and spine, so the version attribute alone accounts for the
  // different treatment of h.html. The SVG is copied in both, although the spine names it.
  for (std::string version : {"2.0", "3.0"}) {
    SCOPED_TRACE(version);
    std::vector<Zip_entry> input = {
        {"mimetype", "application/epub+zip", true},
        {"META-INF/container.xml", kContainer},
        {"OEBPS/content.opf", Package(version, manifest, spine)},
        {"OEBPS/x.xhtml", "X"},
        {"OEBPS/h.html", "H"},
        {"OEBPS/s.svg", "S"},
    };
    auto out = Annotate(Make_zip(input)).entries;
    ASSERT_EQ(out.size(), 6u);
    EXPECT_EQ(out[3].content, "<!--xhtml-->X");
    EXPECT_EQ(out[4].content, version == "2.0" ? "<!--html-->H" : "H");
    EXPECT_EQ(out[5].content, "S");
  }
}

TEST(Epub, ManyChaptersInBatchesOnEveryThread) {
  // The 23 chapters divide evenly by neither 2 nor 3, so the work cannot be shared out equally
  // among the threads in those rounds.
  for (unsigned jobs : {1u, 2u, 3u}) {
    SCOPED_TRACE(jobs);
    Set_jobs(jobs);
    std::string manifest;
    std::string spine;
    std::vector<Zip_entry> input = {{"mimetype", "application/epub+zip", true}, {"META-INF/container.xml", kContainer}};
    for (int i = 0; i < 23; ++i) {
      std::string n = std::to_string(i);
      manifest += Item("c" + n, "c" + n + ".xhtml", "application/xhtml+xml");
      spine += Itemref("c" + n);
      input.push_back({"OEBPS/c" + n + ".xhtml", "chapter " + n});
      // A picture follows each chapter, so copied and annotated entries alternate, and the output
      // must bring both kinds back into the input's order.
      input.push_back({"OEBPS/p" + n + ".png", "picture " + n, true});
    }
    // One chapter that does not compress, larger than the others together.
    std::string noise;
    std::uint32_t x = 12345;
    // A fixed seed gives the same noise in every run. The unsigned arithmetic wraps at 32 bits,
    // and the top byte of each state is taken.
    for (int i = 0; i < 300000; ++i) noise += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    // Mimetype and container take indexes 0 and 1, and chapter i stands at 2 + 2i, so index 10 is
    // c4.xhtml, with chapters before and after it.
    input[10].content = noise;
    // The package document comes after all the chapters, so it has to be found by name before any
    // of them can be recognised as one.
    input.push_back({"OEBPS/content.opf", Package("3.0", manifest, spine)});
    auto out = Annotate(Make_zip(input)).entries;
    ASSERT_EQ(out.size(), input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
      bool chapter = input[i].name.ends_with(".xhtml");
      EXPECT_EQ(out[i].content, (chapter ? "<!--xhtml-->" : "") + input[i].content) << input[i].name;
    }
  }
  Set_jobs(0);
}

TEST(Epub, BrokenBooksGetAnErrorNamingTheEntry) {
  std::string manifest = Item("a", "a.xhtml", "application/xhtml+xml");
  std::string package = Package("3.0", manifest, Itemref("a"));
  // Makes a book from five good entries. A change replaces the entry of the same name, and one
  // whose name is not among the five has no effect; an entry named in drop is left out even if it
  // was changed too.
  auto book = [&](std::vector<Zip_entry> changes, std::vector<std::string> drop = {}) {
    std::vector<Zip_entry> entries = {{"mimetype", "application/epub+zip", true},
                                      {"META-INF/container.xml", kContainer},
                                      {"OEBPS/content.opf", package},
                                      {"OEBPS/a.xhtml", "A"},
                                      {"OEBPS/b.xhtml", "B"}};
    std::vector<Zip_entry> result;
    for (auto& e : entries) {
      bool dropped = false;
      for (auto& d : drop) dropped = dropped || d == e.name;
      for (auto& c : changes) {
        if (c.name == e.name) e = c;
      }
      if (!dropped) result.push_back(e);
    }
    return Make_zip(result);
  };
  // A ZIP archive keeps its directory at the end, so the first half of this good book has lost it
  // and is reported like plain text.
  std::string good = book({});
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"text", "これは本ではない", "not a ZIP archive, so no EPUB book"},
      {"half a book", good.substr(0, good.size() / 2), "not a ZIP archive, so no EPUB book"},
      {"no mimetype", book({}, {"mimetype"}), "mimetype: not in the book (an EPUB book starts with it)"},
      {"another mimetype", book({{"mimetype", "application/zip", true}}),
       "mimetype: holds no \"application/epub+zip\", so no EPUB book"},
      {"no container", book({}, {"META-INF/container.xml"}), "META-INF/container.xml: not in the book"},
      {"container not XML", book({{"META-INF/container.xml", "<container><rootfiles>"}}),
       "META-INF/container.xml: not well-formed XML (line 1: no element found)"},
      {"no rootfile", book({{"META-INF/container.xml", "<container/>"}}),
       "META-INF/container.xml: names no package document (rootfile full-path)"},
      {"no package document", book({}, {"OEBPS/content.opf"}), "OEBPS/content.opf: not in the book"},
      {"package not XML", book({{"OEBPS/content.opf", "<package><spine></package>"}}),
       "OEBPS/content.opf: not well-formed XML (line 1: mismatched tag)"},
      {"no spine", book({{"OEBPS/content.opf", "<package><manifest/></package>"}}), "OEBPS/content.opf: has no spine"},
      {"itemref of nothing", book({{"OEBPS/content.opf", Package("3.0", manifest, Itemref("z"))}}),
       "OEBPS/content.opf: the spine's itemref \"z\" names no manifest item"},
      {"chapter missing", book({}, {"OEBPS/a.xhtml"}),
       "OEBPS/a.xhtml: in the spine of OEBPS/content.opf but not in the book"},
      {"chapter above the book",
       book({{"OEBPS/content.opf", Package("3.0", Item("a", "../../a.xhtml", "application/xhtml+xml"), Itemref("a"))}}),
       "OEBPS/content.opf: the spine's item \"a\" (href \"../../a.xhtml\") is not in the book"},
      {"chapter not well-formed", book({{"OEBPS/a.xhtml", "<p><broken"}}),
       "OEBPS/a.xhtml: not well-formed (line 1)"},
  };
  // Messages are compared whole, including the entry they name and the line. The book must be
  // empty as well, so that a caller never gets part of one along with an error.
  for (const auto& c : cases) {
    Epub_result result = Annotate_epub(c.bytes, Settings());
    EXPECT_EQ(result.error, c.error) << c.what;
    EXPECT_EQ(result.book, "") << c.what;
  }
}

TEST(Epub, ADamagedChapterIsNamed) {
  // Stored, so that its bytes can be found and changed: the CRC fails.
  std::vector<Zip_entry> entries = {{"mimetype", "application/epub+zip", true},
                                    {"META-INF/container.xml", kContainer},
                                    {"OEBPS/content.opf", Package("3.0", Item("a", "a.xhtml", "application/xhtml+xml"),
                                                                  Itemref("a"))},
                                    {"OEBPS/a.xhtml", "<p>chapter text</p>", true}};
  std::string bytes = Make_zip(entries);
  auto at = bytes.find("<p>chapter text</p>");
  ASSERT_NE(at, std::string::npos);
  // Offset 3 skips "<p>", so "chapter" becomes "Chapter". The length stays the same and the
  // archive's structure remains intact; only the checksum no longer fits.
  bytes[at + 3] = 'C';
  Epub_result result = Annotate_epub(bytes, Settings());
  EXPECT_EQ(result.error, "OEBPS/a.xhtml: CRC error");
  EXPECT_EQ(result.book, "");
}

TEST(Epub, AFailingChapterOfALaterBatchLeavesNoBook) {
  // The double answers these two texts with different failures, malformed markup and exhausted
  // memory. Both must be reported under the chapter's name.
  for (const char* failing : {"<broken", "<huge"}) {
  Set_jobs(1);
  std::string manifest;
  std::string spine;
  std::vector<Zip_entry> input = {{"mimetype", "application/epub+zip", true}, {"META-INF/container.xml", kContainer}};
  for (int i = 0; i < 9; ++i) {
    std::string n = std::to_string(i);
    manifest += Item("c" + n, "c" + n + ".xhtml", "application/xhtml+xml");
    spine += Itemref("c" + n);
    // Chapters 0 to 6 succeed before number 7 fails, so finished output already exists by then and
    // must be discarded.
    input.push_back({"OEBPS/c" + n + ".xhtml", i == 7 ? failing : "fine"});
  }
  input.push_back({"OEBPS/content.opf", Package("3.0", manifest, spine)});
  Epub_result result = Annotate_epub(Make_zip(input), Settings());
  // Wrapping one side in std::string makes this compare the characters; two plain char pointers
  // would be compared by address.
  EXPECT_EQ(result.error, std::string("OEBPS/c7.xhtml: ") +
                              (failing == std::string("<huge") ? "out of memory" : "not well-formed (line 1)"));
  EXPECT_EQ(result.book, "");
  Set_jobs(0);
  }
}

TEST(EpubPackage, ResolveHref) {
  // The href is resolved against the folder of base. In "./a/../b.xhtml#part" the "." drops out,
  // ".." cancels "a" and the fragment is cut off, which leaves "OEBPS/b.xhtml". An empty name
  // means that the href leads to no entry: it climbs above the root, is absolute or empty, has a
  // scheme, or holds a broken percent escape.
  struct Case {
    const char* base;
    const char* href;
    const char* name;
  } cases[] = {
      {"OEBPS/content.opf", "Text/one.xhtml", "OEBPS/Text/one.xhtml"},
      {"OEBPS/content.opf", "Text/two%20b.xhtml", "OEBPS/Text/two b.xhtml"},
      {"OEBPS/content.opf", "%E4%B8%80.xhtml", "OEBPS/一.xhtml"},
      {"OEBPS/content.opf", "./a/../b.xhtml#part", "OEBPS/b.xhtml"},
      {"OEBPS/content.opf", "../top.xhtml", "top.xhtml"},
      {"content.opf", "a.xhtml", "a.xhtml"},
      {"a/b/content.opf", "../../c.xhtml", "c.xhtml"},
      {"OEBPS/content.opf", "a\\b.xhtml", "OEBPS/a\\b.xhtml"},  // a backslash is a character of the name
      {"OEBPS/content.opf", "../../above.xhtml", ""},
      {"content.opf", "../above.xhtml", ""},
      {"OEBPS/content.opf", "/absolute.xhtml", ""},
      {"OEBPS/content.opf", "http://example.com/a.xhtml", ""},
      {"OEBPS/content.opf", "a%2", ""},
      {"OEBPS/content.opf", "a%zz.xhtml", ""},
      {"OEBPS/content.opf", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Resolve_href(c.base, c.href), c.name) << c.base << " + " << c.href;
}

TEST(EpubPackage, RootfilePrefersThePackageMediaType) {
  // The PDF is listed first in the second container, so taking the first rootfile would give
  // "a.pdf"; the media type decides for "b.opf". The third shows that a lone rootfile is accepted
  // without a media type, and that elements are recognised behind a namespace prefix.
  EXPECT_EQ(Find_rootfile(kContainer).path, "OEBPS/content.opf");
  EXPECT_EQ(Find_rootfile("<container><rootfiles><rootfile full-path=\"a.pdf\" media-type=\"application/pdf\"/>"
                          "<rootfile full-path=\"b.opf\" media-type=\"application/oebps-package+xml\"/>"
                          "</rootfiles></container>")
                .path,
            "b.opf");
  EXPECT_EQ(Find_rootfile("<c:container xmlns:c=\"x\"><c:rootfile full-path=\"only.opf\"/></c:container>").path,
            "only.opf");
}

}  // namespace
