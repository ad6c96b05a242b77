#include "format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace quantora {

namespace {

// |x| as 18 significant decimal digits d1d2... with x = 0.d1d2... * 10^exp10.
struct Decimal {
    std::string digits; // empty for zero
    int exp10 = 0;
};

Decimal expand(long double x) {
    Decimal d;
    x = std::fabs(x);
    if (x == 0.0L || !std::isfinite(x)) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", x);
    // Only digits matter; the locale may have changed the point.
    const char *e = std::strchr(buf, 'e');
    for (const char *p = buf; p < e; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.exp10 = std::atoi(e + 1) + 1;
    return d;
}

// Keeps n significant digits (n may be 0 or negative: rounding before the first digit).
Decimal roundTo(Decimal d, int n) {
    if (d.digits.empty()) return d;
    if (n <= 0) {
        // Rounding position lies before the first digit: result is 0 or one unit there.
        if (n == 0 && d.digits[0] >= '5') {
            d.digits = "1";
            d.exp10 += 1;
            return d;
        }
        return Decimal{};
    }
    if (static_cast<int>(d.digits.size()) > n) {
        const bool up = d.digits[n] >= '5';
        d.digits.resize(n);
        if (up) {
            int i = n - 1;
            while (i >= 0 && d.digits[i] == '9')
                d.digits[i--] = '0';
            if (i < 0) {
                d.digits.insert(d.digits.begin(), '1');
                d.digits.pop_back();
                d.exp10 += 1;
            } else {
                ++d.digits[i];
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.exp10 = 0;
    return d;
}

std::string exponentText(int e, int minDigits, bool alwaysSign) {
    std::string s;
    if (e < 0)
        s += '-';
    else if (alwaysSign)
        s += '+';
    std::string n = std::to_string(std::abs(e));
    if (static_cast<int>(n.size()) < minDigits) n.insert(0, minDigits - n.size(), '0');
    return s + n;
}

std::string sign(long double x) { return x < 0 ? "-" : ""; }

std::string formatFixed(long double x, int p, int d, char sep) {
    if (d < 0) d = 0;
    if (d > 18) d = 18;
    const Decimal full = expand(x);
    Decimal r = roundTo(full, std::min(full.exp10 + d, p));
    if (r.exp10 > p) return FormatGeneral(x, p, d, sep);
    std::string intPart, frac;
    for (int i = 0; i < r.exp10; ++i)
        intPart += i < static_cast<int>(r.digits.size()) ? r.digits[i] : '0';
    if (intPart.empty()) intPart = "0";
    for (int i = 0; i < d; ++i) {
        const int idx = r.exp10 + i; // digit index, may be negative (leading zeros)
        frac += idx >= 0 && idx < static_cast<int>(r.digits.size()) ? r.digits[idx] : '0';
    }
    std::string out = (r.digits.empty() ? "" : sign(x)) + intPart;
    if (d > 0) out += sep + frac;
    return out;
}

std::string formatExponent(long double x, int p, int d, char sep) {
    const Decimal r = roundTo(expand(x), p);
    std::string mant = r.digits.empty() ? "0" : r.digits;
    mant.resize(p, '0');
    const int e = r.digits.empty() ? 0 : r.exp10 - 1;
    return (r.digits.empty() ? "" : sign(x)) + mant.substr(0, 1) + sep + mant.substr(1) + "E" +
           exponentText(e, d, true);
}

struct FractionRow {
    const char *digits;
    int d;
    int k;
};

constexpr FractionRow kFractions[] = {
    {"3333333333333", 3, 1},  {"6666666666666", 3, 2},  {"1111111111111", 9, 1},  {"2222222222222", 9, 2},
    {"4444444444444", 9, 4},  {"5555555555555", 9, 5},  {"7777777777777", 9, 7},  {"8888888888888", 9, 8},
    {"1666666666666", 6, 1},  {"8333333333333", 6, 5},  {"0833333333333", 12, 1}, {"4166666666666", 12, 5},
    {"5833333333333", 12, 7}, {"9166666666666", 12, 11}};

// The fraction text of x, or empty when x is no recognisable fraction.
std::string fractionOf(long double x, char sep) {
    const std::string t = FormatGeneral(x, 15, 0, sep);
    const std::size_t at = t.find(sep);
    // Exponent forms carry mantissa digits, not decimals: never read them as fractions.
    if (at == std::string::npos || t.size() <= 10 || t.find('E') != std::string::npos) return {};
    const std::string after = t.substr(at + 1);
    long double n = 0;
    for (char c : t.substr(0, at))
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    for (const FractionRow &row : kFractions) {
        if (after.compare(0, 13, row.digits) == 0)
            return (x < 0 ? "-" : "") + FormatGeneral(n * row.d + row.k, 15, 0, sep) + "/" +
                   std::to_string(row.d);
    }
    return {};
}

} // namespace

std::string FormatGeneral(long double x, int p, int d, char sep) {
    if (d < 0 || d > 4) d = 0;
    const Decimal r = roundTo(expand(x), p);
    const int e = r.exp10;
    const int k = static_cast<int>(r.digits.size());
    std::string out;
    if (k == 0) return "0";
    if (e >= -3 && e <= p) {
        if (e <= 0) {
            out = "0";
            out += sep;
            out.append(-e, '0');
            out += r.digits;
        } else {
            for (int i = 0; i < e; ++i)
                out += i < k ? r.digits[i] : '0';
            if (k > e) {
                out += sep;
                out += r.digits.substr(e);
            }
        }
    } else {
        out = r.digits.substr(0, 1);
        if (k > 1) {
            out += sep;
            out += r.digits.substr(1);
        }
        out += "E" + exponentText(e - 1, std::max(d, 1), false);
    }
    return (x < 0 ? "-" : "") + out;
}

std::string FormatNumber(long double x, const FormatOptions &o) {
    const int p = std::clamp(o.precision, 2, 18);
    std::string text;
    switch (o.style) {
    case NumberStyle::General:
        text = FormatGeneral(x, p, o.digits, o.decimalSeparator);
        break;
    case NumberStyle::Fixed:
        text = formatFixed(x, p, o.digits, o.decimalSeparator);
        break;
    case NumberStyle::Exponent:
        text = formatExponent(x, p, (o.digits < 0 || o.digits > 4) ? 0 : o.digits, o.decimalSeparator);
        break;
    }
    if (o.fractions) {
        std::string f = fractionOf(x, o.decimalSeparator);
        if (!f.empty()) return f;
    }
    return text;
}

} // namespace quantora
