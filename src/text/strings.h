// Small operations on UTF-8 text. "Letter case" means that of the letters A to Z.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace geoplanix {

/// `text` without the blanks and tabs around it.
std::string_view Trim(std::string_view text);

/// The runs of `text` between blanks and tabs.
std::vector<std::string_view> Words(std::string_view text);

/// The pieces of `text` between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);

std::string LowerCase(std::string_view text);

bool EqualIgnoringCase(std::string_view a, std::string_view b);

std::size_t CharacterCount(std::string_view text);

/// As much of `text` as a message should quote: 40 bytes at most, cut between characters, with
/// each control character shown by its sign, so that none cuts or spoils the message.
std::string Excerpt(std::string_view text);

}  // namespace geoplanix
