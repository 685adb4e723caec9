#include "platform/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

constexpr int kPrecision = 15;

}  // namespace

std::string IntToStr(long long value) { return std::to_string(value); }

std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0.0) return "0";  // also -0.0: no sign on zero

    // to_chars ignores the C locale, which QApplication sets from the environment on Unix;
    // snprintf would write ',' under a Russian locale.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, kPrecision - 1);
    const std::string sci(buf, res.ptr);  // "-d.dddddddddddddde+XX"

    const bool negative = sci[0] == '-';
    const std::size_t ePos = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + ePos + 1);  // value = d.ddd * 10^exponent
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= kPrecision || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    } else if (exponent >= 0) {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
        }
    } else {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

int StrToInt(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && *first == ' ') ++first;
    // from_chars takes a '-' but no '+'; a '+' may not be followed by another sign.
    if (first != last && *first == '+' && ++first != last && *first == '-') first = last;
    int value = 0;
    const auto res = std::from_chars(first, last, value);
    if (first == last || res.ec != std::errc() || res.ptr != last)
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

}  // namespace platform
