// The commands for profiles and cross-sections.
#pragma once

namespace geoplanix {

/// Draws the profile along a picked line from the contours that it crosses.
void DuanMianByDengGaoXian();

/// Draws the profile along a picked line from the survey points around it.
void DuanMianByPoint();

/// Draws again the sections of a section data file.
void DuanMianByFile();

/// Cuts cross-sections at regular stations along a centreline, from the contours.
void PiLiangSectionByContour();

/// Cuts cross-sections at regular stations along a centreline, from the survey points.
void PiLiangSectionByPoint();

}  // namespace geoplanix
