/*
 * Runs the commands that plot a point file: GCDianWei draws markers, GCZanGaoCeng adds elevation
 * labels, GCYiWaiDian adds name labels, and GCTuMianGaoCeng inserts blocks that carry the
 * elevation as an attribute. Most tests write a file into a job, run a script with the height and
 * file name as answers, and inspect the drawing's entities, blocks, layers and variables. Others
 * cover faulty files, cancelled prompts, GBK input and the saved DXF.
 */
#include <gmock/gmock.h>

#include "support/job.h"
#include "support/python.h"
#include "text/encoding.h"

namespace geoplanix {
namespace {

using acad::EntityKind;
using testing::ElementsAre;
using testing::HasSubstr;

// Names of every kind: a number with leading zeros, a quoted text with a comma, Chinese, 0.
const std::string kSite =
    "1,,100,200,12.3456\r\n"
    "\"控制点,甲\",K1,110,205,-2.25\r\n"
    "007,,120,190,0.5\r\n"
    "0,,105,210,100\r\n"
    "\r\n"
    "9,,999,999,9\r\n";

// The records of kSite before its empty line, with elevations as read. The record named 9 is
// missing because reading ends at that line, while the one named 0 is a point like the others.
const PointList kSitePoints = {
    {100, 200, 12.3456}, {110, 205, -2.25}, {120, 190, 0.5}, {105, 210, 100}};

PointList Places(const std::vector<const workbench::Entity*>& entities) {
  PointList places;
  for (const workbench::Entity* entity : entities) places.push_back(entity->vertices[0]);
  return places;
}

std::vector<std::string> Texts(const std::vector<const workbench::Entity*>& entities) {
  std::vector<std::string> texts;
  for (const workbench::Entity* entity : entities)
    texts.push_back(entity->As<workbench::Text>()->text);
  return texts;
}

class Plotting : public testing::Test {
 protected:
  Plotting() { job.Write("site.dat", kSite); }

  double Variable(const char* name) { return job.Drawing().GetVariable(name); }
  // The result of Find is used unchecked, so the layer must already exist; Block below asks the
  // same of its name.
  int LayerColor(const char* name) { return job.Drawing().LayerTable().Find(name)->Color(); }
  const workbench::Block& Block(const char* name) { return *job.Drawing().BlockTable().Find(name); }

  std::vector<const workbench::Entity*> Contents(const char* block) {
    std::vector<const workbench::Entity*> found;
    // Entities are collected in the order of the block, which the tests rely on when they index
    // the contents.
    Block(block).ForEach([&](acad::ObjectId, const workbench::Entity& e) { found.push_back(&e); });
    return found;
  }

  test::Job job;
};

TEST_F(Plotting, EachCommandDrawsOneItemForEachRecordUpToTheEmptyLine) {
  struct Case {
    std::string command;
    std::string height;
    EntityKind labels;
    std::string layer;
    int color;
    std::vector<std::string> texts;
    double point_size;
  };
  // kOther stands for a command that draws no labels. Where a height is asked for, the point size
  // is a third of it, 4.5 / 3 = 1.5; GCDianWei asks for none and sets 1. The name 007 is read as a
  // number and labelled 7.
  const std::vector<Case> cases = {
      {"GCDianWei", "", EntityKind::kOther, "", 0, {}, 1},
      {"GCZanGaoCeng",
       "4.5\n",
       EntityKind::kText,
       "高程",
       1,
       {" 12.346", "-2.25", " .5", " 100"},
       1.5},
      {"GCYiWaiDian", "4.5\n", EntityKind::kText, "点号", 2, {"1", "控制点,甲", "7", "0"}, 1.5},
  };
  for (const Case& c : cases) {
    test::Job fresh;
    fresh.Write("site.dat", kSite);
    // A value that no case expects, so the check below proves that the command set PDSIZE itself.
    fresh.Drawing().SetVariable("PDSIZE", 7);
    fresh.Run(c.command + "\n" + c.height + "site.dat\n");
    const auto markers = fresh.Entities(EntityKind::kBlockReference, "0");
    // Asking for layer "0" also checks that the markers are not put on the label layer.
    EXPECT_EQ(Places(markers), kSitePoints) << c.command;
    for (const auto* marker : markers) {
      EXPECT_EQ(marker->As<workbench::Reference>()->block->Name(), "Blpoint");
    }
    EXPECT_EQ(fresh.Drawing().GetVariable("PDMODE"), 35) << c.command;
    EXPECT_EQ(fresh.Drawing().GetVariable("PDSIZE"), c.point_size) << c.command;
    EXPECT_FALSE(fresh.Drawing().CurrentView().window.has_value()) << c.command;
    if (c.labels == EntityKind::kOther) {
      EXPECT_TRUE(fresh.Entities(EntityKind::kText).empty());
      continue;
    }
    const auto labels = fresh.Entities(EntityKind::kText, c.layer);
    EXPECT_EQ(Texts(labels), c.texts) << c.command;
    EXPECT_EQ(Places(labels), kSitePoints) << c.command;  // At the unrounded elevation.
    EXPECT_EQ(labels[0]->As<workbench::Text>()->height, 4.5);
    EXPECT_EQ(fresh.Drawing().LayerTable().Find(c.layer)->Color(), c.color);
  }
}

TEST_F(Plotting, ElevationBlocksCarryTheirOwnElevationsAndAreRebuiltAtEveryRun) {
  // A current layer of colour 5 for the first run, so that the colour 7 found after the second run
  // shows that the block was built anew.
  job.Drawing().AddLayer("现状").SetColor(5);
  job.Run("layer 现状\nGCTuMianGaoCeng\n1.5\nsite.dat\n");
  const auto references = job.Entities(EntityKind::kBlockReference, "高程点");
  ASSERT_EQ(Places(references), kSitePoints);
  std::vector<std::string> values;
  for (const auto* reference : references) {
    const auto& attributes = reference->As<workbench::Reference>()->attributes;
    ASSERT_EQ(attributes.size(), 1);
    EXPECT_EQ(attributes[0].text.tag, "高 程");
    EXPECT_EQ(attributes[0].text.value.height, 1.5);
    values.push_back(attributes[0].text.value.text);
  }
  EXPECT_THAT(values, ElementsAre(" 12.346", "-2.25", " .5", " 100"));
  EXPECT_EQ(LayerColor("高程点"), 1);

  job.Run("layer 0\nGCTuMianGaoCeng\n3\nsite.dat\n");
  const auto contents = Contents("TuMianpoint");
  // Had the second run added to the old definition, the disc, fill and attributes of the first run
  // would still be counted here.
  ASSERT_EQ(contents.size(), 3);  // The disc, its fill and the last record's attribute.
  EXPECT_EQ(contents[0]->As<workbench::Arc>()->radius, 1);
  EXPECT_EQ(contents[1]->As<workbench::Hatch>()->gradient, "CYLINDER");
  EXPECT_EQ(contents[1]->color, 7);  // Layer "0", current at the start of the second run.
  const auto* attribute = contents[2]->As<workbench::AttributeText>();
  EXPECT_EQ(attribute->mode, acad::AttributeDefinition::kVerify);
  EXPECT_EQ(attribute->value.text, " 100");
  // Four references from each run: rebuilding the block leaves those already inserted in place.
  EXPECT_EQ(job.Entities(EntityKind::kBlockReference).size(), 8);
}

TEST_F(Plotting, ElevationBlocksKeepTheirOwnElevationsInTheSavedDrawing) {
  job.Run("GCTuMianGaoCeng\n1.5\nsite.dat\nsave 高程.dxf\n");
  // The saved file is read by a separate Python script, so the check does not depend on the
  // program's own view of its drawing.
  const test::Verdict read = test::Python("points/saved_elevations.py",
                                          job.Path("高程.dxf").string() + " TuMianpoint 高 程");
  ASSERT_TRUE(read.ok) << read.output;
  // Each reference's own elevation, rounded as its label, at the unrounded point.
  EXPECT_EQ(read.output,
            "100.0 200.0 12.3456  12.346\n"
            "110.0 205.0 -2.25 -2.25\n"
            "120.0 190.0 0.5  .5\n"
            "105.0 210.0 100.0  100\n");
}

TEST_F(Plotting, RedefiningTheMarkerLeavesItOnePoint) {
  // An existing Blpoint with other contents: the circle must go and a single point take its place.
  job.Drawing().AddBlock("Blpoint").AddCircle({}, 4);
  job.Run("GCDianWei\nsite.dat\n");
  const auto contents = Contents("Blpoint");
  ASSERT_EQ(contents.size(), 1);
  EXPECT_EQ(contents[0]->kind, EntityKind::kPoint);
}

TEST_F(Plotting, AFaultyFileFailsWithItsLineBeforeAnythingIsDrawn) {
  // In several files the first record is good and the second is not, so the empty drawing checked
  // below shows that the whole file is read before the first marker is drawn.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"1,,100,200,5\r\n2,,1O0,200,5\r\n", "bad.dat:2: X坐标不是数值"},
      {"1,,100,200,5\r\n2,,100,2e,5\r\n", "bad.dat:2: Y坐标不是数值"},
      {"1,,100,200,abc\r\n", "bad.dat:1: 高程不是数值"},
      {"1,,100,200\r\n2,,100,200,5\r\n", "bad.dat:1: 每个点应有五项"},
      {"1,,100,200,5\r\n2,,100", "bad.dat:2: 数据不完整"},
  };
  for (const auto& [bytes, reason] : files) {
    job.Write("bad.dat", bytes);
    const test::Outcome outcome = job.Try("GCZanGaoCeng\n1\nbad.dat\n");
    EXPECT_EQ(outcome.status, 1) << bytes;
    EXPECT_THAT(outcome.errors, HasSubstr(reason)) << outcome;
    EXPECT_TRUE(job.Entities(EntityKind::kBlockReference).empty()) << bytes;
  }
  // An empty elevation is 0, and a missing file is named.
  job.Write("flat.dat", "1,,100,200,\r\n");
  job.Run("GCDianWei\nflat.dat\n");
  EXPECT_EQ(Places(job.Entities(EntityKind::kBlockReference)), (PointList{{100, 200, 0}}));
  EXPECT_THAT(job.Try("GCDianWei\nmissing.dat\n").errors,
              HasSubstr("missing.dat：文件或文件夹不存在"));
}

TEST_F(Plotting, CancellingEndsTheCommandWithoutDrawing) {
  // The empty answer stands at the file prompt, after the height, so the point style and the
  // marker block are already set up: 4 / 3 for PDSIZE and one point in Blpoint.
  job.Run("GCYiWaiDian\n4\n\n");
  EXPECT_EQ(Variable("PDMODE"), 35);
  EXPECT_DOUBLE_EQ(Variable("PDSIZE"), 4.0 / 3);
  EXPECT_EQ(Contents("Blpoint").size(), 1);
  EXPECT_THAT(job.Run("GCZanGaoCeng\nesc\nGCTuMianGaoCeng\n2\n\n"),
              HasSubstr("\n命令：\n\n命令：\n命令: \n请输入图面中高程标注高度:"));
  // The disc and its fill only; an attribute joins them once there is a record to take it from.
  EXPECT_EQ(Contents("TuMianpoint").size(), 2);
  EXPECT_TRUE(job.Drawing().ModelSpace().Items().empty());
}

TEST_F(Plotting, ChineseNamesFromAGbkFileBecomeLabels) {
  // One name is quoted and one is bare, and the script says nothing of the encoding of the file.
  job.Write("gbk.dat", Recode("\"界桩一\",,1,2,3\r\n北门,,4,5,6\r\n", "UTF-8", "GBK"));
  job.Run("GCYiWaiDian\n1\ngbk.dat\n");
  EXPECT_THAT(Texts(job.Entities(EntityKind::kText)), ElementsAre("界桩一", "北门"));
}

}  // namespace
}  // namespace geoplanix
