/*
 * Shows the host's dialogs and carries settings and results through public fields. File and print
 * requests are built from the fields at the moment of the call, and an answer is copied back only
 * after the dialog has returned one, so the fields tell what was chosen only after a true result.
 */
#include "host/my_dialog.h"

#include <algorithm>
#include <utility>

#include "host/application.h"
#include "host/prompts.h"
#include "text/numbers.h"
#include "text/strings.h"

namespace geoplanix {
namespace {

constexpr std::size_t kLongestPath = 255;
constexpr std::int32_t kBoldWeight = 700;

// 32767 passes; 32768 throws instead of wrapping to a negative page number.
std::int16_t ToInt16(std::int32_t value) {
  if (std::in_range<std::int16_t>(value)) return static_cast<std::int16_t>(value);
  throw Error(ErrorNumber::kOverflow, "数值溢出：" + std::to_string(value));
}

}  // namespace

void MyDialog::SetFilter(std::string_view filter) {
  // The added bar ends the last entry as well: `Text|*.txt` becomes `Text`, NUL, `*.txt`, NUL.
  filter_ = std::string(filter) + '|';
  std::ranges::replace(filter_, '|', '\0');
}

bool MyDialog::ShowFileDialog(bool for_saving) {
  const auto path = Desktop().ChooseFile({for_saving, DialogTitle, filter_, InitDir, Flags});
  if (!path) return false;
  // Checked before either field is written, so a refused path leaves both as they were. Exactly
  // 255 passes.
  if (CharacterCount(*path) > kLongestPath) {
    PromptLine("文件的路径超过 " + std::to_string(kLongestPath) + " 个字符，不能使用。");
    return false;
  }
  FileName = *path;
  // Without a separator, `npos` + 1 wraps to 0 and the whole path is the title.
  FileTitle = path->substr(path->find_last_of("/\\") + 1);
  return true;
}

bool MyDialog::ShowPrint() {
  // The conversions run before the dialog opens, so an overflow throws without showing anything.
  const auto job = Desktop().ChoosePrintJob({ToInt16(Copies), ToInt16(FromPage), ToInt16(ToPage),
                                             ToInt16(MinPage), ToInt16(MaxPage), Flags});
  if (!job) return false;
  Copies = job->copies;
  FromPage = job->from_page;
  ToPage = job->to_page;
  MinPage = job->min_page;
  MaxPage = job->max_page;
  return true;
}

bool MyDialog::ShowColor() {
  const auto color = Desktop().ChooseColor();
  Color = color.value_or(Color);
  return color.has_value();
}

bool MyDialog::ShowFont() {
  const auto font = Desktop().ChooseFont({.name = "Times New Roman", .size_in_tenths = 120});
  if (!font) return false;
  FontName = font->name;
  FontColor = font->color;
  FontSize = RoundToInt32(font->size_in_tenths / 10.0);
  CharSet = font->character_set;
  Italic = font->italic;
  StrikeOut = font->strike_out;
  Underline = font->underline;
  FontBlob = font->weight >= kBoldWeight;
  return true;
}

bool MyDialog::ShowPageSetup() {
  const auto page = Desktop().ChoosePageSetup();
  if (!page) return false;
  PaperWidth = page->paper_width;
  PaperHeight = page->paper_height;
  MarginLeft = page->margin_left;
  MarginTop = page->margin_top;
  MarginRight = page->margin_right;
  MarginBottom = page->margin_bottom;
  return true;
}

}  // namespace geoplanix
