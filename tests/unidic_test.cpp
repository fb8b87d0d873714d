// UniDic's features in IPADIC's shape: the fields are found wherever
// UniDic quotes them, commas and doubled quotes inside included.

#include <gtest/gtest.h>

#include "sub/analysis/unidic.h"

namespace {

TEST(UnidicFeatures, TakeTheirShapeFromTheFieldsAfterQuotedOnes) {
  struct Case {
    const char* what;
    const char* unidic;
    const char* ipadic;
  };
  const Case cases[] = {
      {"a number, its sound change in the kana",
       "名詞,数詞,,,,,イチ,一,一,イッ,一,イッ,漢,\"\",\"\",\"チ促\",\"促音形\",\"N1\",\"\",数,イッ,イッ,イッ,イチ,"
       "\"2\",\"C3\",\"\",563508399973376,2050",
       "名詞,数,*,*,*,*,一,イッ,イッ"},
      {"a quoted field with a comma before the kana",
       "接尾辞,名詞的,助数詞,,,,ホン,本,本,ポン,本,ポン,漢,\"ホ混合\",\"半濁音形\",\"\",\"\",\"\","
       "\"B1S6SjShS,B1S8SjShS\",助数,ポン,ポン,ポン,ホン,\"\",\"C3\",\"\",9584451482968576,34868",
       "名詞,接尾,助数詞,*,*,*,本,ポン,ポン"},
      {"a conjugated verb",
       "動詞,一般,,,五段-ワア行,連用形-促音便,カウ,買う,買っ,カッ,買う,カウ,和,\"\",\"\",\"\",\"\",\"\",\"\",用,"
       "カッ,カウ,カッ,カウ,\"0\",\"C4\",\"\",1635807081407108,5951",
       "動詞,自立,*,*,五段・ワア行,連用タ接続,買う,カッ,カッ"},
      {"quoted fields with commas at the end",
       "助詞,格助詞,,,,,ヲ,を,を,オ,を,オ,和,\"\",\"\",\"\",\"\",\"\",\"\",格助,ヲ,ヲ,ヲ,ヲ,\"\","
       "\"動詞%F2@0,名詞%F1,形容詞%F2@-1\",\"\",11381878116459008,41407",
       "助詞,格助詞,一般,*,*,*,を,ヲ,オ"},
      {"a word UniDic does not know", "補助記号,一般,,,,", "記号,一般,*,*,*,*,*"},
      {"a user's word whose surface has a doubled quote and a comma",
       "名詞,固有名詞,一般,*,*,*,キュー,\"a\"\"b,c\",\"a\"\"b,c\",キュー,\"a\"\"b,c\",キュー,固,*,*,*,*,*,*,体,"
       "キュー,キュー,キュー,キュー,*,*,*,0,0,user_word",
       "名詞,固有名詞,一般,*,*,*,a\"b,c,キュー,キュー,user_word"},
      {"text after a closing quote, up to the comma, is dropped",
       "名詞,普通名詞,一般,,,,カ,\"x\"y,z,カ,\"u\"v,カ,和,,,,,,,体,カナ,,,,,,,,",
       "名詞,一般,*,*,*,*,u,カナ,カ"},
      {"a quote left open runs to the end",
       "名詞,普通名詞,一般,,,,カ,x,x,カ,x,カ,和,,,,,,,体,\"カナ,カ\"\"ナ", "名詞,一般,*,*,*,*,x,カナ,カ\"ナ,カ"},
  };
  for (const Case& c : cases) EXPECT_EQ(Ipadic_shaped(c.unidic), c.ipadic) << c.what;
}

}  // namespace
