#include <gmock/gmock.h>

#include "points/point_file.h"
#include "support/job.h"
#include "text/encoding.h"

namespace geoplanix {
namespace {

using testing::HasSubstr;

std::vector<PointRecord> Read(const std::string& bytes, StopAt stop) {
  return ReadPointRecords(ItemReader("p.dat", bytes), stop);
}

std::string Names(const std::vector<PointRecord>& records) {
  std::string names;
  for (const PointRecord& r : records) {
    names += std::visit(
        [](const auto& v) -> std::string {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, double>) return "#" + std::to_string(int(v));
          if constexpr (std::is_same_v<V, std::string>) return "'" + v + "'";
          return "-";
        },
        r.name);
    names += ' ';
  }
  return names;
}

TEST(PointFile, EachReaderStopsWhereItShould) {
  struct Case {
    std::string bytes;
    std::string empty_name_reader;
    std::string two_blanks_reader;
  };
  const std::vector<Case> cases = {
      // The composed form, a quoted name with a comma, a number with leading zeros.
      {" 7 ,,1.0000,2.0000,.5000\r\n\"A,1\",K,3,4,5\r\n007,,1,1,1\r\n", "#7 'A,1' #7 ",
       "#7 'A,1' #7 "},
      // A point named 0 is a point like any other.
      {"0,,1,1,1\r\n1,,2,2,2\r\n", "#0 #1 ", "#0 #1 "},
      // An empty line ends one reader, and is passed over by the other; so is an empty name.
      {"1,,1,1,1\r\n\r\n,,2,2,2\r\n\"\",,3,3,3\r\n", "#1 ", "#1 - '' "},
      // Two blanks end the other reader.
      {"1,,1,1,1\r\n\"  \",,2,2,2\r\n3,,3,3,3\r\n", "#1 '  ' #3 ", "#1 "},
      // The last line may lack its line end, and old recorders mark the end.
      {"1,,1,1,1\r\n2,,2,2,2", "#1 #2 ", "#1 #2 "},
      {"1,,1,1,1\r\n\x1A", "#1 ", "#1 "},
      // A record may run over two lines when it ends with a line.
      {"1,,1\r\n1,1\r\n2,,2,2,2\n", "#1 #2 ", "#1 #2 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(Read(c.bytes, StopAt::kEmptyName)), c.empty_name_reader) << c.bytes;
    EXPECT_EQ(Names(Read(c.bytes, StopAt::kTwoBlanks)), c.two_blanks_reader) << c.bytes;
  }
  const std::vector<PointRecord> records = Read(" 7 ,,1.0000,2.0000,\r\n", StopAt::kEmptyName);
  EXPECT_EQ(records[0].code, ItemValue());
  EXPECT_EQ(records[0].point, (PointCoords{1, 2, 0}));
}

TEST(PointFile, AFaultyRecordFailsWithItsLine) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1,,1,1,1\r\n2,,x,2,2\r\n", "p.dat:2: X坐标不是数值：“x”"},
      {"1,,1,nan,1\r\n", "p.dat:1: Y坐标不是数值"},
      {"1,,1,1,1e999\r\n", "p.dat:1: 高程不是数值"},
      {"1,,1,1,1\r\n2,,1e308,2,2\r\n", "p.dat:2: X坐标超出可以计算的范围：1E+308"},
      {"1,,1,-1000000000.5,1\r\n", "p.dat:1: Y坐标超出可以计算的范围"},
      {"1,,1,1,-2e9\r\n", "p.dat:1: 高程超出可以计算的范围"},
      {"1,,1,1,1,0.5\r\n2,,2,2,2\r\n", "p.dat:1: 每个点应有五项"},  // Six items.
      {"1,,1,1\r\n2,,2,2,2\r\n", "p.dat:1: 每个点应有五项"},        // Four items.
      {"1,,1,1,1\r\n2,,2,2", "p.dat:2: 数据不完整"},                // Cut short.
      {"1,,1,1,1\r\n\"A,,2,2,2\r\n", "p.dat:2: 引号没有结束"},
      // A comma after the elevation: a sixth item, empty, on every line or on the last.
      {"A,,1,1,1,\r\nB,,2,2,2,\r\nC,,3,3,3,\r\n", "p.dat:1: 每个点应有五项"},
      {"A,,1,1,1\r\nB,,2,2,2,\r\n", "p.dat:2: 数据不完整"},
      // An empty name that is no blank line, in a record that runs on into the next line.
      {"1,,1,1,1\r\n,,2,2\r\n3,,3,3,3\r\n", "p.dat:2: 每个点应有五项"},
  };
  for (const auto& [bytes, message] : cases) {
    for (const StopAt stop : {StopAt::kEmptyName, StopAt::kTwoBlanks}) {
      try {
        Read(bytes, stop);
        ADD_FAILURE() << bytes;
      } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr(message)) << bytes;
        EXPECT_EQ(error.Number(), ErrorNumber::kBadContent);
      }
    }
  }
  EXPECT_EQ(Read("1,,-1e9,1e9,1e9\r\n", StopAt::kEmptyName)[0].point,
            (PointCoords{-1e9, 1e9, 1e9}));
}

TEST(PointFile, ACommaAfterTheElevationFailsEveryReadingCommandAlike) {
  const std::vector<std::string> scripts = {
      "GCYiWaiDian\n1\np.dat\n",
      "GCDianWei\np.dat\n",
      test::Pline({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, true) +
          "FileCompare\n5,2\n\nclick CommandButton1\nout.dat\np.dat\n",
      "GC_PianCa\np.dat\n1\n\n",
      "ExtendTriangleByFile\np.dat\n2\n",
      "CheckElevation\n2\np.dat\nall\n\n",
  };
  for (const std::string& script : scripts) {
    test::Job job;
    job.Write("p.dat", "A,,1,1,1,\r\nB,,2,2,2,\r\nC,,3,3,3,\r\n");
    const test::Outcome outcome = job.Try(script);
    EXPECT_EQ(outcome.status, 1) << script;
    EXPECT_THAT(outcome.errors, HasSubstr("p.dat:1: 每个点应有五项")) << outcome;
    EXPECT_TRUE(job.Entities(acad::EntityKind::kBlockReference).empty()) << script;
    EXPECT_FALSE(std::filesystem::exists(job.Path("out.dat"))) << script;
  }
}

TEST(PointFile, ChineseNamesReadFromGbkAndUtf8Alike) {
  const std::string utf8 = "\"界桩\",编码,1,2,3\r\n";
  for (const std::string& bytes : {utf8, Recode(utf8, "UTF-8", "GBK"), "\xEF\xBB\xBF" + utf8}) {
    const std::vector<PointRecord> records = Read(bytes, StopAt::kEmptyName);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].name, ItemValue(std::string("界桩")));
    EXPECT_EQ(records[0].code, ItemValue(std::string("编码")));
  }
}

}  // namespace
}  // namespace geoplanix
