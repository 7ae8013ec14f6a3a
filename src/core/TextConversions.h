#pragma once
// Text forms of saved values: decimal integers with sign and surrounding white space, boolean words in
// any letter case. Independent of the machine's locale.
#include <optional>
#include <string>
#include <string_view>

namespace OrbelSystem::TextConversions {

std::string_view TrimWhiteSpace(std::string_view text);
// An optional sign directly before the digits, white space around; none when out of 32-bit range.
std::optional<int> ParseInt32(std::string_view text);
// "true" or "false" in any letter case, white space around.
std::optional<bool> ParseBoolWord(std::string_view text);
std::string IntToDecimal(int value);

}  // namespace OrbelSystem::TextConversions
