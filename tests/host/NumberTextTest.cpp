/*
 * Pins down how numbers become text and back: the shortest text that reads back to the same value,
 * whatever the locale, and parsers that take the whole text or nothing. Expected texts come from
 * tables or from std::to_chars, which GeneralText wraps as the reference. The last test changes
 * the locale of the process and sets it back to "C".
 */
#include "host/NumberText.h"
#include "host/NumberTextChars.h"

#include "host/JsonFields.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(NumberText, FloatsRoundTripExactlyInShortestForm) {
    struct Case {
        float value;
        const char* text;
    };
    // Shortest means just enough digits to single out the float: 123456.789f needs no more than
    // 123456.79.
    const Case cases[] = {
        {0.1f, "0.1"},          {1e-7f, "1e-07"},       {3.4e38f, "3.4e+38"},
        {-0.0f, "-0"},          {1.0f, "1"},            {-2.5f, "-2.5"},
        {123456.789f, "123456.79"}, {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
    };
    for (const Case& c : cases) {
        std::string text = host::FloatToText(c.value);
        EXPECT_EQ(text, c.text);
        auto back = host::ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(std::memcmp(&*back, &c.value, sizeof(float)), 0) << text;  // bit-exact, sign of zero too
    }
}

TEST(NumberText, DoublesRoundTrip) {
    for (double d : {0.1, 1.0 / 3, -1e-300, 1.7976931348623157e308, 5e-324}) {
        auto back = host::ParseDouble(host::DoubleToText(d));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, d);
    }
    EXPECT_EQ(host::DoubleToText(0.1), "0.1");
}

// The whole-number shortcut must give the shortest form's very text: the text a general formatter gives.
template <class F>
std::string GeneralText(F value) {
    // Handled before to_chars, which may write a sign for a negative NaN; the expected text is
    // "nan" for either sign.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The shortest text of a double has at most 24 characters, so to_chars cannot run out of room
    // and its error code needs no check.
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

// Returns void because ASSERT_EQ needs that. A failure leaves this helper only, and the caller's
// loop goes on.
template <class F>
void ExpectGeneralText(F value) {
    if constexpr (std::is_same_v<F, float>) ASSERT_EQ(host::FloatToText(value), GeneralText(value)) << value;
    else ASSERT_EQ(host::DoubleToText(value), GeneralText(value)) << value;
}

TEST(NumberText, FloatsPrintAsTheGeneralFormatterDoes) {
    using Float = std::numeric_limits<float>;
    using Double = std::numeric_limits<double>;
    // The form changes between 99999 and 100000: the first prints as it stands, the second as
    // 1e+05, which is one character shorter.
    for (float f : {0.0f, -0.0f, 1.0f, -1.0f, 99999.0f, -99999.0f, 100000.0f, -100000.0f, 99999.5f, 1e5f + 8,
                    16777216.0f, 16777217.0f, 2147483648.0f, -2147483904.0f, 1e10f, 0.5f, -0.1f, 1e-7f,
                    Float::denorm_min(), -Float::denorm_min(), Float::min(), Float::max(), Float::lowest(),
                    Float::epsilon(), Float::infinity(), -Float::infinity(), Float::quiet_NaN(),
                    -Float::quiet_NaN(), 3.4e38f, 1.17549435e-38f})
        ExpectGeneralText(f);
    for (double d : {0.0, -0.0, 99999.0, 100000.0, -99999.0, 1e15, 9007199254740993.0, 4294967296.0, 0.1,
                     Double::denorm_min(), Double::min(), Double::max(), Double::lowest(), Double::infinity(),
                     -Double::infinity(), Double::quiet_NaN(), 1e-300, 1.7976931348623157e308})
        ExpectGeneralText(d);
    // Every whole number the shortcut takes, and the values just beside it.
    for (int i = -100001; i <= 100001; ++i) {
        const float f = static_cast<float>(i);
        ExpectGeneralText(f);
        // The neighbouring floats are not whole numbers in this range, so they must not be printed
        // as if they were.
        ExpectGeneralText(std::nextafter(f, Float::infinity()));
        ExpectGeneralText(std::nextafter(f, -Float::infinity()));
        ExpectGeneralText(static_cast<double>(i));
        ExpectGeneralText(std::nextafter(static_cast<double>(i), 0.0));
    }
}

TEST(NumberText, TextsInPlaceMatchTheStrings) {
    // The minimum has no positive counterpart in 64 bits, so negating it first would overflow.
    for (std::int64_t i : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{42}, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max()})
        EXPECT_EQ(host::IntChars(i).View(), std::to_string(i));
    EXPECT_EQ(host::UIntChars(std::numeric_limits<std::uint64_t>::max()).View(), "18446744073709551615");
    EXPECT_EQ(host::FloatChars(-0.0f).View(), "-0");
    EXPECT_EQ(host::DoubleChars(-2.2250738585072014e-308).View(), "-2.2250738585072014e-308");
}

TEST(NumberText, NonFiniteValues) {
    EXPECT_EQ(host::FloatToText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(host::FloatToText(-std::numeric_limits<float>::infinity()), "-inf");
    // The parsers accept more spellings than the writers produce, which are "nan", "inf" and
    // "-inf".
    EXPECT_TRUE(std::isnan(*host::ParseFloat("NaN")));
    EXPECT_EQ(*host::ParseDouble("-Infinity"), -std::numeric_limits<double>::infinity());
}

TEST(NumberText, ParsersTakeOneWholeNumberOnly) {
    // Blanks, grouping, hexadecimal, a second sign and an exponent without digits on both sides
    // are refused, though a single leading plus is allowed.
    const char* bad[] = {"", " 1", "1 ", "1,5", "1.5x", "--1", "+-1", "0x10", "1e", "e5", "+", "1.000,5"};
    for (const char* t : bad) {
        EXPECT_FALSE(host::ParseFloat(t).has_value()) << t;
        EXPECT_FALSE(host::ParseDouble(t).has_value()) << t;
    }
    EXPECT_EQ(host::ParseFloat("+1.5"), 1.5f);
    EXPECT_EQ(host::ParseFloat(".5"), 0.5f);
    EXPECT_EQ(host::ParseDouble("-2E3"), -2000.0);

    EXPECT_EQ(host::ParseInt("-42"), -42);
    EXPECT_EQ(host::ParseInt("+7"), 7);
    EXPECT_FALSE(host::ParseInt("4.0"));
    EXPECT_FALSE(host::ParseInt("99999999999999999999"));
    EXPECT_FALSE(host::ParseUInt("-1"));
    // The limits are those of the requested type: 255 fits and 256 does not. A number beyond them
    // gives no value and is not clamped.
    EXPECT_EQ(host::ParseInteger<std::uint8_t>("255"), 255);
    EXPECT_FALSE(host::ParseInteger<std::uint8_t>("256"));
    EXPECT_FALSE(host::ParseInteger<int>("2147483648"));
    EXPECT_EQ(host::ParseInteger<int>("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(host::IntToText(-9000000000LL), "-9000000000");
}

// A machine set to a locale with a decimal comma must not change the text.
TEST(NumberText, IndependentOfTheGlobalLocale) {
    // Systems name the same locale differently. setlocale returns null for one that is not
    // installed and leaves the current one in force.
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"};
    const char* chosen = nullptr;
    for (const char* n : names)
        if (std::setlocale(LC_ALL, n)) {
            chosen = n;
            break;
        }
    if (!chosen) GTEST_SKIP() << "no locale with a decimal comma installed";
    // Confirms that the comma is really in force; with a point the checks below would prove
    // nothing.
    EXPECT_EQ(*std::localeconv()->decimal_point, ',');
    EXPECT_EQ(host::FloatToText(1.5f), "1.5");
    EXPECT_EQ(host::DoubleToText(1234567.25), "1234567.25");
    EXPECT_EQ(host::IntToText(1234567), "1234567");
    EXPECT_EQ(host::ParseFloat("1.5"), 1.5f);
    EXPECT_FALSE(host::ParseFloat("1,5"));
    host::Json j = host::detail::FloatJson(0.1f);
    EXPECT_EQ(j.dump(), "0.1");
    EXPECT_EQ(host::ParseJson("[2.5]", "t")->at(0).get<double>(), 2.5);
    // The locale belongs to the whole process, so later tests would otherwise run with the comma.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
