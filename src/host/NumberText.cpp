#include "host/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace host {
namespace {

template <class F>
std::string FloatingToText(F value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "nan";
    return std::string(buf, end);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) return std::nullopt;
    if (EqualsNoCase(body, "nan")) return std::numeric_limits<F>::quiet_NaN();
    if (EqualsNoCase(body, "inf") || EqualsNoCase(body, "infinity"))
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    // from_chars takes no sign of its own except '-'; the body must start with a digit or a point.
    if (!(body[0] == '.' || (body[0] >= '0' && body[0] <= '9'))) return std::nullopt;
    F value{};
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return negative ? -value : value;
}

template <class I>
std::optional<I> ParseIntegral(std::string_view text) {
    std::string_view body = text;
    if (!body.empty() && body[0] == '+') body.remove_prefix(1);
    if (body.empty() || body[0] == '+') return std::nullopt;
    if constexpr (std::is_unsigned_v<I>)
        if (body[0] == '-') return std::nullopt;
    I value{};
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, 10);
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string FloatToText(float value) { return FloatingToText(value); }
std::string DoubleToText(double value) { return FloatingToText(value); }
std::string IntToText(std::int64_t value) { return std::to_string(value); }
std::string UIntToText(std::uint64_t value) { return std::to_string(value); }

std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::optional<std::int64_t> ParseInt(std::string_view text) { return ParseIntegral<std::int64_t>(text); }
std::optional<std::uint64_t> ParseUInt(std::string_view text) { return ParseIntegral<std::uint64_t>(text); }

}  // namespace host
