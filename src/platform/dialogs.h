#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace geoplanix::platform {

class Form;

enum class Buttons { kOk, kOkCancel, kRetryCancel };
enum class Icon { kNone, kExclamation, kInformation };
enum class Button { kOk, kCancel, kRetry };

struct Message {
  std::string text;  ///< Lines end in CR LF.
  std::string title;
  Icon icon = Icon::kNone;
  Buttons buttons = Buttons::kOk;
};

/// Neither dialog asks whether the file exists, and neither adds an extension.
struct FileRequest {
  bool for_saving = false;
  std::string title;
  std::string filter;  ///< Description and pattern in turn, each ended by a NUL.
  std::string folder;  ///< Where to start; empty for the usual place.
  std::int32_t flags = 0;
};

struct PrintJob {
  std::int16_t copies = 0;
  std::int16_t from_page = 0;
  std::int16_t to_page = 0;
  std::int16_t min_page = 0;
  std::int16_t max_page = 0;
  std::int32_t flags = 0;
};

/// 0x00BBGGRR.
using Rgb = std::int32_t;

struct Font {
  std::string name;
  std::int32_t size_in_tenths = 0;  ///< Tenths of a point.
  std::int32_t weight = 400;
  std::int32_t character_set = 1;
  Rgb color = 0;
  bool italic = false;
  bool underline = false;
  bool strike_out = false;
};

/// In hundredths of a millimetre.
struct PageSetup {
  std::int32_t paper_width = 0;
  std::int32_t paper_height = 0;
  std::int32_t margin_left = 0;
  std::int32_t margin_top = 0;
  std::int32_t margin_right = 0;
  std::int32_t margin_bottom = 0;
};

/// The windows that the desktop can show. All but `ShowModeless` wait for the user. A dialog that
/// is cancelled gives nothing.
class Dialogs {
 public:
  virtual Button ShowMessage(const Message& message) = 0;

  /// The full path of the chosen file.
  virtual std::optional<std::string> ChooseFile(const FileRequest& request) = 0;
  virtual std::optional<PrintJob> ChoosePrintJob(const PrintJob& offered) = 0;
  virtual std::optional<Rgb> ChooseColor() = 0;
  virtual std::optional<Font> ChooseFont(const Font& offered) = 0;
  virtual std::optional<PageSetup> ChoosePageSetup() = 0;

  /// Lets the user work the form for as long as it is open.
  virtual void RunModal(Form& form) = 0;

  /// The same beside the drawing. Returns at once. The form may be on show already.
  virtual void ShowModeless(std::shared_ptr<Form> form) = 0;

 protected:
  ~Dialogs() = default;
};

}  // namespace geoplanix::platform
