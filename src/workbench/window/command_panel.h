// The command line below the drawing: what was said, the prompt, and the line being typed.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>

namespace geoplanix::workbench {

/// A line with a history of what was entered, walked with the arrow keys.
class HistoryLine final : public QLineEdit {
 public:
  explicit HistoryLine(QWidget* parent);

  /// Escape was pressed.
  std::function<void()> on_escape;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Recall(int step);

  QStringList history_;
  int position_ = 0;
};

class CommandPanel final : public QWidget {
 public:
  explicit CommandPanel(QWidget* parent);

  /// Text as it comes; lines end in LF.
  void Print(std::string_view text);
  void PrintLine(std::string_view text);
  /// A reason why something failed or was refused.
  void PrintFailure(std::string_view reason);

  /// Shows what is asked beside the line, and prints it.
  void ShowPrompt(std::string_view prompt);
  /// Command names complete as they are typed; `names` empty while a question is open.
  void CompleteFrom(const QStringList& names);

  HistoryLine& Line() { return *line_; }
  /// All the text so far.
  QString Text() const { return output_->toPlainText(); }

  /// A line was entered.
  std::function<void(const std::string&)> on_line;

 private:
  void StartLine();

  QPlainTextEdit* output_;
  QLabel* prompt_;
  HistoryLine* line_;
  bool at_line_start_ = true;
};

}  // namespace geoplanix::workbench
