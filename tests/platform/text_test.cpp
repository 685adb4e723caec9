// Numbers as text: the general number format, decimal integers, and reading them back.
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using platform::FloatToStr;
using platform::IntToStr;
using platform::StrToInt;

// One case: the double to format and the exact text FloatToStr must return.
struct FloatCase {
    double value;
    const char* text;
};

// Names the case by its value in the shortest exact form, so ctest lists "0.5", not bytes.
void PrintTo(const FloatCase& c, std::ostream* os) {
    // 32 characters hold the shortest round-trip form of any double, whose longest forms are about
    // 24 characters.
    char buf[32];
    *os << std::string(buf, std::to_chars(buf, buf + sizeof buf, c.value).ptr);
}

class NumberTextFloat : public ::testing::TestWithParam<FloatCase> {};

// The cases below show the switches: 999999999999999.9 rounds to 16 integer digits and so becomes
// 1E15, 0.00001 stays fixed while 0.000001 goes scientific, and -0.0 prints without a sign.
TEST_P(NumberTextFloat, GeneralFormat) { EXPECT_EQ(FloatToStr(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextFloat,
    ::testing::Values(
        // whole numbers: no point, no exponent
        FloatCase{0.0, "0"}, FloatCase{-0.0, "0"}, FloatCase{304.0, "304"}, FloatCase{-42.0, "-42"},
        FloatCase{500000.0, "500000"}, FloatCase{1234567.0, "1234567"},
        FloatCase{999999999999999.0, "999999999999999"},
        // fractions: at most 15 significant digits, rounded, trailing zeros dropped
        FloatCase{0.5, "0.5"}, FloatCase{-42.5, "-42.5"}, FloatCase{0.1 + 0.2, "0.3"},
        FloatCase{1.0 / 3.0, "0.333333333333333"}, FloatCase{2.0 / 3.0, "0.666666666666667"},
        FloatCase{99 * std::sqrt(2.0), "140.007142674936"}, FloatCase{97 * std::sqrt(10.0), "306.740933036333"},
        FloatCase{99 * std::sqrt(10.0), "313.06548835667"}, FloatCase{99 * std::sqrt(26.0), "504.802931845686"},
        FloatCase{0.0001234, "0.0001234"}, FloatCase{0.00001, "0.00001"},
        // beyond 15 integer digits or below 0.00001: scientific
        FloatCase{1e15, "1E15"}, FloatCase{999999999999999.9, "1E15"}, FloatCase{1.5e20, "1.5E20"},
        FloatCase{-1.5e20, "-1.5E20"}, FloatCase{123456789012345678.0, "1.23456789012346E17"},
        FloatCase{0.000001, "1E-6"}, FloatCase{-1.25e-7, "-1.25E-7"},
        FloatCase{std::numeric_limits<double>::max(), "1.79769313486232E308"},
        FloatCase{std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        FloatCase{std::numeric_limits<double>::infinity(), "INF"},
        FloatCase{-std::numeric_limits<double>::infinity(), "-INF"},
        FloatCase{std::numeric_limits<double>::quiet_NaN(), "NAN"}));

TEST(NumberTextFloatLocale, PointEvenUnderACommaLocale) {
    // QApplication adopts the environment's locale; a Russian one writes ',' in printf.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale unchanged, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const std::string text = FloatToStr(0.5);
    // The locale is restored before the check, so a failing expectation cannot leave the comma
    // locale in place.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "0.5");
}

TEST(NumberTextInt, DecimalDigits) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {{0, "0"}, {118, "118"}, {-1, "-1"}, {std::numeric_limits<long long>::max(), "9223372036854775807"},
                 {std::numeric_limits<long long>::min(), "-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(IntToStr(c.value), c.text) << c.value;
}

TEST(NumberTextInt, ReadsDecimalIntegers) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"2", 2}, {"4", 4}, {"-42", -42}, {"+7", 7}, {"  12", 12},
                 {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(NumberTextInt, RejectsWhatIsNoInteger) {
    // A trailing space is refused although a leading one is accepted. A lone sign is no number,
    // and one past either end of the int range is refused too.
    for (const char* text : {"", " ", "+", "-", "abc", "scr", "2 ", "12a", "1.5", "+-1", "--1", "2147483648",
                             "-2147483649"}) {
        EXPECT_THROW(StrToInt(text), platform::EConvertError) << '"' << text << '"';
    }
}

}  // namespace
