#pragma once
// The texts of NumberText.h kept in place, for writers that copy them on at once and would only throw a
// string away.
#include <cstdint>
#include <string_view>

namespace host {
struct NumberChars {
    char chars[31];  // the longest double ("-2.2250738585072014e-308") with room to spare
    unsigned char size = 0;
    std::string_view View() const { return {chars, size}; }
};
NumberChars FloatChars(float value);
NumberChars DoubleChars(double value);
NumberChars IntChars(std::int64_t value);
NumberChars UIntChars(std::uint64_t value);

}  // namespace host
