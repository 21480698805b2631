#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "text/encoding.h"
#include "text/error.h"

namespace geoplanix {
namespace {

TEST(Encoding, DataFilesAreUtf8WhenValidAndElseGbk) {
  const std::string utf8 = "点号,高程\r\n";
  const std::string gbk = Recode(utf8, "UTF-8", "GBK");
  EXPECT_EQ(gbk.size(), 11);
  EXPECT_EQ(DecodeText(gbk), utf8);
  EXPECT_EQ(DecodeText("\xEF\xBB\xBF" + utf8), utf8);
  EXPECT_EQ(DecodeText(utf8), utf8);
  EXPECT_EQ(DecodeText("plain"), "plain");

  // Overlong forms, surrogates and cut characters are no UTF-8.
  // Each also among plain ASCII, which is read eight bytes at a time, at every place in it.
  const auto among = [](std::size_t plain, std::string_view middle, std::size_t after) {
    return std::string(plain, 'a').append(middle).append(after, 'b');
  };
  for (std::size_t before = 0; before < 18; ++before) {
    for (const char* wrong : {"\xC0\xAF", "\xED\xA0\x80", "\xE7\x82", "\xF5\x80\x80\x80"}) {
      EXPECT_FALSE(IsValidUtf8(among(before, wrong, before))) << wrong << " after " << before;
      EXPECT_FALSE(IsValidUtf8(among(before, wrong, 0))) << wrong << " after " << before;
    }
    EXPECT_TRUE(IsValidUtf8(among(before, "\xF0\x9F\x98\x80", before)));
    EXPECT_TRUE(IsValidUtf8(among(before, "\xE7\x82\xB9", 0)));
  }
}

TEST(Encoding, WhatCannotBeConvertedBecomesAQuestionMark) {
  EXPECT_EQ(Recode("A😀B", "UTF-8", "GBK"), "A?B");
  EXPECT_THROW(Recode("x", "UTF-8", "NO-SUCH-CODE"), Error);
}

}  // namespace
}  // namespace geoplanix
