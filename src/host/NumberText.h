#pragma once
// Numbers as text, independent of the machine's locale: a point as decimal separator, the shortest form
// that reads back to the same value, and parsers that accept exactly one number and nothing else.
#include <cstdint>
#include <limits>
#include <type_traits>
#include <optional>
#include <string>
#include <string_view>

namespace host {

std::string FloatToText(float value);    // "0.1", "-0", "3.4e+38", "nan", "inf", "-inf"
std::string DoubleToText(double value);
std::string IntToText(std::int64_t value);
std::string UIntToText(std::uint64_t value);

// The whole text must be the number (no spaces, no trailing characters, no thousands separators).
// Accepts a leading '+', and "nan", "inf", "infinity" in any case.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<std::int64_t> ParseInt(std::string_view text);
std::optional<std::uint64_t> ParseUInt(std::string_view text);

// Narrowed integer parse; none when out of range for T.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    if constexpr (std::is_signed_v<T>) {
        auto v = ParseInt(text);
        if (!v || *v < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            *v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(*v);
    } else {
        auto v = ParseUInt(text);
        if (!v || *v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(*v);
    }
}

}  // namespace host
