#include "value_input.h"

#include <cmath>

#include "../platform/messages.h"
#include "errors.h"
#include "evaluator.h"
#include "syntax_check.h"
#include "text_utils.h"

namespace quantora {

std::string NormaliseFactor(std::string_view factor, char decimalSeparator) {
    std::string s = AsciiUpper(factor);
    for (char& c : s)
        if (c == ',' || c == '.') c = decimalSeparator;
    return s;
}

ValueResult WertFinden(std::string_view text, char decimalSeparator) {
    const std::string s = RewriteExponents(NormaliseFactor(text, decimalSeparator));
    ValueResult r;
    long double v = 0;
    if (ParseNumber(s, decimalSeparator, v)) {
        r.accepted = true;
        r.value = v;
    } else if (CheckFactorSyntax(s)) {
        r.value = EvaluateExpression(s, 0.0L, decimalSeparator);
        r.accepted = true;
    }
    return r;
}

long double ConvertByFactor(std::string_view factor, int direction, long double x,
                            char decimalSeparator, MessageBoxes& messages) {
    if (factor.empty()) return 0.0L;
    const std::string s = NormaliseFactor(factor, decimalSeparator);
    try {
        long double f = 0;
        if (ParseNumber(s, decimalSeparator, f)) {
        } else if (CheckFactorSyntax(s)) {
            f = EvaluateExpression(s, 0.0L, decimalSeparator);
        } else if (CheckTermPair(s)) {
            const std::size_t amp = s.find('&');
            const std::string_view part =
                direction == 1 ? std::string_view(s).substr(0, amp) : std::string_view(s).substr(amp + 1);
            return EvaluateExpression(part, x, decimalSeparator);
        } else {
            return 0.0L;
        }
        if (direction == 1) {
            const long double r = x * f;
            if (!std::isfinite(r)) throw OverflowError();
            return r;
        }
        if (f == 0.0L) throw OverflowError();
        const long double r = x * (1.0L / f);
        if (!std::isfinite(r)) throw OverflowError();
        return r;
    } catch (const QuantoraError&) {
        messages.showError("ERROR:\r\n" + AnsiToUtf8(factor));
        return 0.0L;
    }
}

} // namespace quantora
