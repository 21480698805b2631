#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialogs.h"

namespace geoplanix {

/// The common dialogs. Set what a dialog needs, show it, and read what was chosen. Each `Show`
/// gives true when the user confirms; otherwise nothing changes.
class MyDialog {
 public:
  bool ShowOpen() { return ShowFileDialog(false); }
  bool ShowSave() { return ShowFileDialog(true); }
  /// Throws when a page number or the number of copies does not fit in 16 bits.
  bool ShowPrint();
  bool ShowColor();
  /// Always offers Times New Roman, 12 points, black.
  bool ShowFont();
  bool ShowPageSetup();

  // There is no text to search, so these two show nothing.
  bool ShowFind() { return false; }
  bool ShowReplace() { return false; }

  /// Takes descriptions and patterns separated by "|", and keeps each ended by a NUL.
  void SetFilter(std::string_view filter);
  const std::string& Filter() const { return filter_; }

  // For the dialogs.
  std::int32_t Flags = 0;
  std::string DialogTitle;
  std::string InitDir;
  std::int32_t hwnd = 0;
  std::int32_t Instance = 0;

  // From the file dialogs.
  std::string FileTitle;  ///< The name without its folder.
  std::string FileName;   ///< The full path.

  // For and from the print dialog.
  std::int32_t Copies = 0;
  std::int32_t FromPage = 0;
  std::int32_t ToPage = 0;
  std::int32_t MaxPage = 0;
  std::int32_t MinPage = 0;

  // From the colour and font dialogs.
  platform::Rgb Color = 0;
  std::string FontName;
  platform::Rgb FontColor = 0;
  std::int32_t FontSize = 0;  ///< Points.
  std::int32_t CharSet = 0;
  bool Italic = false;
  bool StrikeOut = false;
  bool Underline = false;
  bool FontBlob = false;  ///< Bold.

  // From the page setup.
  std::int32_t PaperWidth = 0;
  std::int32_t PaperHeight = 0;
  std::int32_t MarginLeft = 0;
  std::int32_t MarginTop = 0;
  std::int32_t MarginRight = 0;
  std::int32_t MarginBottom = 0;

 private:
  bool ShowFileDialog(bool for_saving);

  std::string filter_;
};

}  // namespace geoplanix
