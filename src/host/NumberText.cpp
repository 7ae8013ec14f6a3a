/*
 * Turns numbers into text in a small fixed buffer and reads them back, using the standard's
 * to_chars and from_chars, so the machine's locale plays no part. One template per direction
 * serves the floating types and one the integers; the public functions at the end only pick the
 * type. Parsers answer with an empty optional on malformed or out-of-range text.
 */
#include "host/NumberText.h"
#include "host/NumberTextChars.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace host {
namespace {

template <class F>
size_t FloatingToChars(F value, char* out, size_t room) {
    // Copies without a terminating zero; the returned length is what marks the end.
    const auto put = [out](std::string_view text) {
        std::char_traits<char>::copy(out, text.data(), text.size());
        return text.size();
    };
    if (std::isnan(value)) return put("nan");
    if (std::isinf(value)) return put(value < 0 ? "-inf" : "inf");
    // Whole numbers below 100000 print as the integer: shortest, and never shorter in exponent form.
    // Most saved values are such (0, 1, counts), and the integer needs no shortest-digits search.
    if (value > F(-100000) && value < F(100000)) {
        // The range test above keeps this cast defined. 42.0 survives the round trip and prints as
        // "42"; 12.5 becomes 12, differs, and goes on to the general form.
        const auto whole = static_cast<std::int32_t>(value);
        if (static_cast<F>(whole) == value) {
            char* at = out;
            // The sign comes from the float, since -0.0 casts to a plain 0 and would lose it. For
            // -7 this writes '-' and the line below adds 7.
            if (std::signbit(value)) *at++ = '-';  // "-0" as well
            return static_cast<size_t>(std::to_chars(at, out + room, whole < 0 ? -whole : whole).ptr - out);
        }
    }
    auto [end, ec] = std::to_chars(out, out + room, value);
    if (ec != std::errc()) return put("nan");
    return static_cast<size_t>(end - out);
}

template <class F>
NumberChars FloatingChars(F value) {
    NumberChars n;
    n.size = static_cast<unsigned char>(FloatingToChars(value, n.chars, sizeof n.chars));
    return n;
}

template <class I>
NumberChars IntegralChars(I value) {
    NumberChars n;
    // The longest 64-bit integers take 20 characters, so the buffer always suffices.
    n.size = static_cast<unsigned char>(std::to_chars(n.chars, n.chars + sizeof n.chars, value).ptr - n.chars);
    return n;
}

// Only a is lowered, so b has to be given in lower case.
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
    // A sign before "nan" is accepted and dropped.
    if (EqualsNoCase(body, "nan")) return std::numeric_limits<F>::quiet_NaN();
    if (EqualsNoCase(body, "inf") || EqualsNoCase(body, "infinity"))
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    // from_chars takes no sign of its own except '-'; the body must start with a digit or a point.
    if (!(body[0] == '.' || (body[0] >= '0' && body[0] <= '9'))) return std::nullopt;
    F value{};
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // Both tests are needed: "1e999" fails as out of range, while "1.5x" converts but stops before
    // the end.
    if (ec != std::errc() || end != body.data() + body.size()) return std::nullopt;
    return negative ? -value : value;
}

template <class I>
std::optional<I> ParseIntegral(std::string_view text) {
    std::string_view body = text;
    // from_chars takes no leading '+', so it is removed here.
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

// Float keeps its own instantiation: 0.1f gives "0.1", where widened to double first it would give
// "0.10000000149011612".
NumberChars FloatChars(float value) { return FloatingChars(value); }
NumberChars DoubleChars(double value) { return FloatingChars(value); }
NumberChars IntChars(std::int64_t value) { return IntegralChars(value); }
NumberChars UIntChars(std::uint64_t value) { return IntegralChars(value); }

// The view points into a temporary, so the string must copy it within this expression.
std::string FloatToText(float value) { return std::string(FloatChars(value).View()); }
std::string DoubleToText(double value) { return std::string(DoubleChars(value).View()); }
std::string IntToText(std::int64_t value) { return std::string(IntChars(value).View()); }
std::string UIntToText(std::uint64_t value) { return std::string(UIntChars(value).View()); }

// Range is judged per type: "1e39" is none as a float but a value as a double.
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::optional<std::int64_t> ParseInt(std::string_view text) { return ParseIntegral<std::int64_t>(text); }
std::optional<std::uint64_t> ParseUInt(std::string_view text) { return ParseIntegral<std::uint64_t>(text); }

}  // namespace host
