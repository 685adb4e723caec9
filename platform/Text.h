#pragma once
// Numbers as text, the way the programs' platform writes and reads them.
#include "platform/Errors.h"

#include <string>

namespace platform {

// A text that is not a decimal integer, or one out of the int range.
class EConvertError : public EPlatformError {
public:
    using EPlatformError::EPlatformError;
};

// Decimal digits, with a leading '-' for negative values.
std::string IntToStr(long long value);

// The general number format: rounded to 15 significant digits, trailing zeros dropped.
// Fixed notation while the integer part has at most 15 digits and the value is at least
// 0.00001 in magnitude; otherwise scientific, as in "1.5E20" or "1E-5". Whole numbers
// therefore have no point at all (500000.0 gives "500000"). The decimal separator is
// always '.', whatever locale the process runs under. NaN and infinities give "NAN",
// "INF" and "-INF".
std::string FloatToStr(double value);

// The integer of a decimal text: optional blanks, an optional sign, then digits only.
// Anything else, or a value outside int, raises EConvertError.
int StrToInt(const std::string& text);

}  // namespace platform
