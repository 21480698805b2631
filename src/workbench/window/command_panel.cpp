#include "workbench/window/command_panel.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace geoplanix::workbench {
namespace {

constexpr int kKeptLines = 5000;
constexpr int kShownLines = 7;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }

}  // namespace

HistoryLine::HistoryLine(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::returnPressed, this, [this] {
    if (!text().isEmpty() && (history_.isEmpty() || history_.back() != text())) {
      history_.push_back(text());
    }
    position_ = static_cast<int>(history_.size());
  });
}

void HistoryLine::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: return Recall(-1);
    case Qt::Key_Down: return Recall(1);
    case Qt::Key_Escape:
      clear();
      if (on_escape) on_escape();
      return;
    default: QLineEdit::keyPressEvent(event);
  }
}

void HistoryLine::Recall(int step) {
  const int count = static_cast<int>(history_.size());
  position_ = std::clamp(position_ + step, 0, count);
  setText(position_ < count ? history_[position_] : QString());
}

CommandPanel::CommandPanel(QWidget* parent)
    : QWidget(parent),
      output_(new QPlainTextEdit(this)),
      prompt_(new QLabel("命令:", this)),
      line_(new HistoryLine(this)) {
  output_->setReadOnly(true);
  output_->setMaximumBlockCount(kKeptLines);
  output_->setFocusPolicy(Qt::ClickFocus);
  output_->setObjectName("output");
  line_->setObjectName("commandLine");
  const int line_height = output_->fontMetrics().lineSpacing();
  output_->setMinimumHeight(line_height * kShownLines);
  prompt_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  auto* typing = new QHBoxLayout;
  typing->addWidget(prompt_);
  typing->addWidget(line_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(output_, 1);
  layout->addLayout(typing);
  connect(line_, &QLineEdit::returnPressed, this, [this] {
    const std::string line = line_->text().toStdString();
    line_->clear();
    if (on_line) on_line(line);
  });
}

void CommandPanel::Print(std::string_view text) {
  if (text.empty()) return;
  QTextCursor end = output_->textCursor();
  end.movePosition(QTextCursor::End);
  end.insertText(Q(text));
  at_line_start_ = text.ends_with('\n');
  output_->verticalScrollBar()->setValue(output_->verticalScrollBar()->maximum());
}

void CommandPanel::PrintLine(std::string_view text) {
  StartLine();
  Print(text);
  Print("\n");
}

void CommandPanel::PrintFailure(std::string_view reason) {
  StartLine();
  QTextCursor end = output_->textCursor();
  end.movePosition(QTextCursor::End);
  QTextCharFormat failure;
  failure.setForeground(QColor(220, 40, 40));
  end.insertText(Q(reason) + "\n", failure);
  end.setCharFormat({});
  output_->setTextCursor(end);
  at_line_start_ = true;
  output_->verticalScrollBar()->setValue(output_->verticalScrollBar()->maximum());
}

void CommandPanel::ShowPrompt(std::string_view prompt) {
  StartLine();
  Print(prompt);
  std::string_view last = prompt.substr(prompt.find_last_of('\n') + 1);
  if (last.empty() && prompt.size() > 1) last = "请回答:";
  prompt_->setText(Q(last.empty() ? "命令:" : last));
}

void CommandPanel::CompleteFrom(const QStringList& names) {
  if (names.isEmpty()) {
    line_->setCompleter(nullptr);
    prompt_->setText(prompt_->text());
    return;
  }
  prompt_->setText("命令:");
  auto* completer = new QCompleter(names, line_);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  completer->setCompletionMode(QCompleter::InlineCompletion);
  line_->setCompleter(completer);
}

void CommandPanel::StartLine() {
  if (!at_line_start_) Print("\n");
}

}  // namespace geoplanix::workbench
