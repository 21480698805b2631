// Talking to the user: the command line and message boxes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/form.h"

namespace geoplanix {

inline constexpr const char* kApplicationTitle = "Geoplanix";

/// Prints `text` as it is.
void Prompt(std::string_view text);

/// Prints `text` between two line breaks.
void PromptLine(std::string_view text);

/// The two lines with which a command starts.
void CommandPreamble();

/// Asks for one of the blank-separated `keywords`; Enter gives `usual`. Throws `acad::Cancelled`.
std::string AskKeyword(std::string_view prompt, std::string_view keywords, std::string_view usual);

/// Asks for a number above 0. None for Escape, for commands that then end without a failure.
std::optional<double> AskPositive(std::string_view prompt);

/// A box with an OK button and no icon.
void Tell(std::string text, std::string title = kApplicationTitle);

/// A box with an OK button and the exclamation icon.
void Warn(std::string text, std::string title = kApplicationTitle);

/// A box with OK and Cancel. True for OK.
bool Confirm(std::string text, std::string title,
             platform::Icon icon = platform::Icon::kExclamation);

/// A box with Retry and Cancel. True for Retry.
bool OfferRetry(std::string text);

/// What a form's cancel button does: asks whether the user means it, and then unloads the form.
void ExitConfirmation(platform::Form& form);

/// The most levels, lines, stations, samples or mesh vertices that one command makes.
inline constexpr double kMostItems = 10'000'000;

/// Throws when `count` is more than that, or no number. `what` names the things counted.
void RequireFeasibleCount(double count, std::string_view what);

/// The most vertices that one command adds to the drawing, a text or a point counting as one:
/// about what a drawing holds, and saves, in a few gigabytes.
inline constexpr double kMostDrawnVertices = 50'000'000;

/// Throws, so that nothing is drawn, when `vertices` is more than that, or no number. `what` names
/// the things to be drawn; `advice` says what the user may change.
void RequireDrawable(double vertices, std::string_view what,
                     std::string_view advice = "请加大间距或缩小范围。");

}  // namespace geoplanix
