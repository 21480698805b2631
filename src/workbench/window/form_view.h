// Any form as a dialog: its controls laid out on their grid, kept in step with the form.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "platform/form.h"

namespace geoplanix::workbench {

class FormView final : public QDialog {
 public:
  /// Carries out what the user does to the form, and deals with what the form's handlers throw.
  using Runner = std::function<void(const std::function<void()>& action)>;

  FormView(platform::Form& form, Runner run, QWidget* parent);
  ~FormView() override;

  platform::Form& Form() { return form_; }
  /// The widget that shows the control of that name; null when there is none.
  QWidget* WidgetOf(std::string_view name) const;

  /// Told after the widgets have followed a change of the form.
  std::function<void()> on_change;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  struct Bound {
    platform::Control* control;
    QWidget* widget;
  };

  void Build();
  QWidget* MakeWidget(platform::Control& control);
  void Connect(platform::Control& control, QWidget* widget);
  void FollowFocus(QWidget* now);
  void Sync();
  void SyncControl(const Bound& bound);

  platform::Form& form_;
  /// The view may outlive those who showed the form.
  std::shared_ptr<platform::Form> keep_alive_;
  Runner run_;
  std::vector<Bound> bound_;
  bool syncing_ = false;
};

}  // namespace geoplanix::workbench
