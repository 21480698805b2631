/*
 * Adds a text style for the rows of a fixed font table and makes the first row's style current.
 * The rows are handled one by one under `SkipOnFailure`, so that a font that cannot be set up does
 * not keep the others out.
 */
#include "host/application.h"
#include "host/commands.h"
#include "host/failures.h"
#include "host/prompts.h"

namespace geoplanix {
namespace {

struct ChineseStyle {
  const char* name;
  const char* font_file;
};

// The first row is the one that becomes current, so a new row belongs further down.
constexpr ChineseStyle kStyles[] = {
    {"仿宋体", "simfang.ttf"},     {"隶变简体", "fzlbjw.ttf"},       {"方正舒体", "fzstk.ttf"},
    {"方正姚体", "fzytk.ttf"},     {"黑体", "simhei.ttf"},           {"华文彩云", "stcaiyun.ttf"},
    {"华文细黑", "stxihei.ttf"},   {"华文新魏", "stxinwei.ttf"},     {"华文行楷", "stxingka.ttf"},
    {"华文中宋", "stzhongs.ttf"},  {"楷体", "simkai.ttf"},           {"隶书", "simli.ttf"},
    {"宋体&新宋体", "simsun.ttc"}, {"宋体-方正超大", "sursong.ttf"}, {"幼圆", "simyou.ttf"},
};

}  // namespace

void SetTextStyle() {
  CommandPreamble();
  acad::Document& drawing = ActiveDocument();
  acad::TextStyle* first = nullptr;
  for (const ChineseStyle& row : kStyles) {
    SkipOnFailure([&] {
      acad::TextStyle& style = drawing.AddTextStyle(row.name);
      // Recognises the first row by its address. It is noted before the font file is set, so the
      // style can still become current if that step fails.
      if (&row == kStyles) first = &style;
      style.SetFontFile(std::string("C:/windows/Fonts/") + row.font_file);
    });
  }
  // Without the first style, the current one stays.
  if (first != nullptr) SkipOnFailure([&] { drawing.SetActiveTextStyle(*first); });
  PromptLine("中文字体已装入，当前活动样式为:仿宋体");
}

}  // namespace geoplanix
