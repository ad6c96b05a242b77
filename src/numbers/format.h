#pragma once
#include <string>

namespace quantora {

enum class NumberStyle { General, Fixed, Exponent };

// The display options the core reads; the options dialog owns them.
struct FormatOptions {
    NumberStyle style = NumberStyle::General;
    int precision = 6; // FormatPrecision
    int digits = 3;    // FormatDigits
    bool fractions = true;
    char decimalSeparator = ',';
};

// Formats x by the options, replacing recognisable thirds, sixths, ninths and twelfths
// by fractions when asked.
std::string FormatNumber(long double x, const FormatOptions &options);

// General format with p significant digits and at least d exponent digits.
std::string FormatGeneral(long double x, int p, int d, char sep);

} // namespace quantora
