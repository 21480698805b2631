// The options of a batch of cross-sections: stations, range, section lines in plan and, for
// survey points, the sampling interval and how the points are drawn.
#pragma once

#include <string>

#include "platform/form.h"

namespace geoplanix {

/// What the user asked for, as the batch reads it from the form's controls.
struct BatchRun {
  double start = 0;
  double interval = 0;  ///< Positive.
  double end = 0;
  bool by_boundary = false;
  double left_width = 0;  ///< Only for the range by widths; not negative.
  double right_width = 0;
  bool draw_lines = false;
  double sampling = 0;  ///< Only from survey points; positive.
};

/// `PiLiangByContour` and `PiLiangSection`: one form, which for survey points has two more
/// frames of controls and checks.
class BatchOptionsForm : public platform::Form {
 public:
  explicit BatchOptionsForm(bool from_points);

  /// After OK.
  BatchRun ReadRun(double centreline_length) const;

  bool IsWidthRange() const { return !by_boundary_->IsSelected(); }
  const std::string& LeftWidthText() const { return left_->Text(); }

  // What OK stores; the batch reads the controls instead.
  double Qidianlicheng = 0;
  double Zongdianlicheng = 0;
  double Lichengjianju = 0;
  double Cadianjianju = 0;
  double dDuanmianleftkuan = 0;
  double dDuanmianrightkuan = 0;

 private:
  /// The handlers of the boxes and options, once the controls are made.
  void ConnectHandlers();
  void OnActivate() override;
  void ShowEndChainage();
  void OnOk();
  bool PassesChecks();
  bool AcceptsWidthsAgainstSampling();

  bool from_points_;
  platform::Control* start_ = nullptr;
  platform::Control* end_ = nullptr;
  platform::Control* interval_ = nullptr;
  platform::Control* sampling_ = nullptr;
  platform::Control* by_boundary_ = nullptr;
  platform::Control* by_widths_ = nullptr;
  platform::Control* left_label_ = nullptr;
  platform::Control* left_ = nullptr;
  platform::Control* right_label_ = nullptr;
  platform::Control* right_ = nullptr;
  platform::Control* point_block_ = nullptr;
  platform::Control* block_name_ = nullptr;
  platform::Control* point_entity_ = nullptr;
  platform::Control* draw_lines_ = nullptr;
  platform::Control* no_lines_ = nullptr;
};

/// The forms that the batch commands share with the settings form.
BatchOptionsForm& ContourBatchForm();
BatchOptionsForm& PointBatchForm();

}  // namespace geoplanix
