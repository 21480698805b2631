#include "workbench/window/form_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "text/strings.h"

namespace geoplanix::workbench {
namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kLeastBoxWidth = 140;

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::vector<std::string> ItemsOf(const QComboBox& box) {
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(box.count()));
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
  return items;
}

}  // namespace

FormView::FormView(platform::Form& form, Runner run, QWidget* parent)
    : QDialog(parent),
      form_(form),
      keep_alive_(form.weak_from_this().lock()),
      run_(std::move(run)) {
  setWindowTitle(Q(form.Title().empty() ? std::string("Geoplanix") : form.Title()));
  setObjectName(Q(form.Name()));
  Build();
  form_.SetObserver([this] { Sync(); });
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* /*old*/, QWidget* now) { FollowFocus(now); });
  Sync();
  adjustSize();
  setMinimumSize(sizeHint());
}

FormView::~FormView() { form_.SetObserver({}); }

QWidget* FormView::WidgetOf(std::string_view name) const {
  for (const Bound& bound : bound_) {
    if (EqualIgnoringCase(bound.control->Name(), name)) return bound.widget;
  }
  return nullptr;
}

void FormView::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (form_.IsOpen()) run_([this] { form_.Unload(); });
}

void FormView::reject() {
  if (form_.IsOpen()) run_([this] { form_.Unload(); });
}

void FormView::Build() {
  std::map<const Control*, QGridLayout*> grids;
  auto* top = new QGridLayout(this);
  top->setSizeConstraint(QLayout::SetMinimumSize);
  QWidget* previous = nullptr;
  for (Control& control : form_.Controls()) {
    QWidget* widget = MakeWidget(control);
    widget->setObjectName(Q(control.Name()));
    const auto frame = grids.find(control.Frame());
    QGridLayout* grid = frame != grids.end() ? frame->second : top;
    const platform::Cell& cell = control.Place();
    grid->addWidget(widget, cell.row, cell.column, cell.row_span, cell.column_span);
    if (control.Kind() == ControlKind::kFrame) {
      grids[&control] = new QGridLayout(widget);
    }
    bound_.push_back({&control, widget});
    Connect(control, widget);
    if (widget->focusPolicy() == Qt::NoFocus) continue;
    if (!control.tab_stop) widget->setFocusPolicy(Qt::ClickFocus);
    if (previous != nullptr && control.tab_stop) setTabOrder(previous, widget);
    if (control.tab_stop) previous = widget;
  }
}

QWidget* FormView::MakeWidget(Control& control) {
  switch (control.Kind()) {
    case ControlKind::kFrame: return new QGroupBox(Q(control.Text()), this);
    case ControlKind::kLabel: return new QLabel(Q(control.Text()), this);
    case ControlKind::kTextBox: {
      auto* box = new QLineEdit(this);
      box->setMinimumWidth(kLeastBoxWidth);
      return box;
    }
    case ControlKind::kComboBox: {
      auto* box = new QComboBox(this);
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      box->setMinimumWidth(kLeastBoxWidth);
      box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      return box;
    }
    case ControlKind::kOptionButton: {
      auto* option = new QRadioButton(Q(control.Text()), this);
      option->setAutoExclusive(false);
      return option;
    }
    case ControlKind::kCommandButton: {
      auto* button = new QPushButton(Q(control.Text()), this);
      button->setAutoDefault(false);
      return button;
    }
  }
  return new QWidget(this);
}

void FormView::Connect(Control& control, QWidget* widget) {
  const auto type = [this, &control](const QString& text) {
    if (!syncing_) run_([&] { form_.Type(control, text.toStdString()); });
  };
  const auto leave = [this] {
    if (!syncing_) run_([this] { form_.Leave(); });
  };
  const auto click = [this, &control] {
    if (!syncing_) run_([&] { form_.Click(control); });
  };
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    connect(box, &QLineEdit::textEdited, this, type);
    connect(box, &QLineEdit::returnPressed, this, leave);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    connect(combo->lineEdit(), &QLineEdit::textEdited, this, type);
    connect(combo->lineEdit(), &QLineEdit::returnPressed, this, leave);
    connect(combo, &QComboBox::activated, this,
            [combo, type](int index) { type(combo->itemText(index)); });
  } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
    connect(option, &QRadioButton::clicked, this, click);
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    connect(button, &QPushButton::clicked, this, click);
  }
}

void FormView::FollowFocus(QWidget* now) {
  if (syncing_ || now == nullptr || !form_.IsOpen()) return;
  for (const Bound& bound : bound_) {
    if (bound.widget != now && !bound.widget->isAncestorOf(now)) continue;
    if (form_.Focus() != bound.control && bound.control->Kind() != ControlKind::kFrame) {
      run_([&] { form_.Enter(*bound.control); });
    }
    return;
  }
}

void FormView::Sync() {
  if (syncing_) return;
  syncing_ = true;
  for (const Bound& bound : bound_) SyncControl(bound);
  for (const Bound& bound : bound_) {
    if (bound.control == form_.Focus() && form_.IsOpen() && !bound.widget->hasFocus()) {
      bound.widget->setFocus();
    }
  }
  const bool shown = form_.CurrentState() == platform::Form::State::kShown;
  if (shown && !isVisible()) show();
  if (!shown && isVisible()) hide();
  syncing_ = false;
  if (on_change) on_change();
}

void FormView::SyncControl(const Bound& bound) {
  const Control& control = *bound.control;
  QWidget* widget = bound.widget;
  const QSignalBlocker blocker(widget);
  widget->setEnabled(control.IsEnabled());
  const QString text = Q(control.Text());
  if (auto* frame = qobject_cast<QGroupBox*>(widget)) frame->setTitle(text);
  if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
  if (auto* button = qobject_cast<QPushButton*>(widget)) button->setText(text);
  if (auto* option = qobject_cast<QRadioButton*>(widget)) {
    option->setText(text);
    option->setChecked(control.IsSelected());
  }
  if (auto* box = qobject_cast<QLineEdit*>(widget); box != nullptr && box->text() != text) {
    box->setText(text);
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (ItemsOf(*combo) != control.Items()) {
      combo->clear();
      for (const std::string& item : control.Items()) combo->addItem(Q(item));
    }
    if (combo->currentText() != text) combo->setEditText(text);
  }
}

}  // namespace geoplanix::workbench
