#pragma once
// Takes out of a document exactly the ruby this tool put in: each
// `<ruby class="furigana">` element of the form it writes (bases, each
// with its <rt> and optional <rp>), leaving its bases. Any other ruby, the
// publisher's, stays. Works on the document's bytes in UTF-8, Shift_JIS or
// EUC-JP alike: none of them holds '<' inside a character.

#include <string>
#include <string_view>

std::string Strip_inserted_ruby(std::string_view document);
