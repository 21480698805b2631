#include <gmock/gmock.h>

#include "support/job.h"
#include "support/python.h"
#include "workbench/drawing/block.h"

namespace geoplanix {
namespace {

using test::Python;

// What the commands add to a file of another program, in names and texts beyond ASCII, reads the
// same in every reader, and what the file held keeps its bytes.
TEST(Save, WhatCommandsAddReadsAlikeInEveryReaderOfAFileWithoutItsCodePage) {
  struct Case {
    const char* version;
    const char* encoding;  ///< Named in the header; none when empty.
    const char* own_layer;
  };
  for (const Case& c :
       {Case{"R12", "", "地形"}, Case{"R2000", "", "地形"}, Case{"R2000", "cp1252", "Böschung"}}) {
    SCOPED_TRACE(std::string(c.version) + " " + c.encoding);
    test::Job job;
    const std::string original = job.Path("其他.dxf").string();
    const test::Verdict made = Python("workbench/dxf/no_code_page.py",
                                      "make " + original + " " + c.version + " " + c.encoding);
    ASSERT_TRUE(made.ok) << made.output;
    job.Write("points.dat", "测站甲,,38500010,3400010,150.5\n");
    job.Run("open 其他.dxf\nSetTextStyle\nlayer 新层\nGCYiWaiDian\n1\npoints.dat\nlayer " +
            std::string(c.own_layer) + "\nsave 加上.dxf\n");
    const test::Verdict verdict = Python("workbench/dxf/no_code_page.py",
                                         "check " + original + " " + job.Path("加上.dxf").string());
    EXPECT_TRUE(verdict.ok) << verdict.output;

    // And the workbench reads them again as it wrote them.
    job.Run("open 加上.dxf\n");
    workbench::Drawing& drawing = job.Drawing();
    EXPECT_NE(drawing.StyleTable().Find("宋体-方正超大"), nullptr);
    EXPECT_NE(drawing.LayerTable().Find("新层"), nullptr);
    EXPECT_NE(drawing.LayerTable().Find(c.own_layer), nullptr);
    const auto names = job.Entities(acad::EntityKind::kText, "点号");
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0]->As<workbench::Text>()->text, "测站甲");
  }
}

}  // namespace
}  // namespace geoplanix
