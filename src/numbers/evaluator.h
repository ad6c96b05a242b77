#pragma once
#include <string>
#include <string_view>

#include "errors.h"

namespace quantora {

// Reads a number: blanks, sign, digits with at most one separator, optional exponent, blanks.
// False when the text is no number or lies beyond the extended range.
bool ParseNumber(std::string_view text, char decimalSeparator, long double &value);

// Evaluates an upper-cased expression with X = x. Empty text gives 0.
// Throws ConversionError for an unreadable operand and OverflowError for overflow in
// + - * EXP FAK; division and power faults give 0.
long double EvaluateExpression(std::string_view text, long double x, char decimalSeparator);

// Why an expression could not be evaluated: the code EvaluateExpression throws with, and
// the unreadable operand for NotANumber. Code Message means no fault.
struct EvaluationFault {
    ErrorCode code = ErrorCode::Message;
    std::string operand;
};
// The same evaluation without exceptions: false, with the fault, where EvaluateExpression
// throws. For callers that expect faults often and only need to know that one happened.
bool TryEvaluateExpression(std::string_view text, long double x, char decimalSeparator, long double &value,
                           EvaluationFault &fault);

// The power rule of the evaluator: integral exponents by repeated squaring, faults give 0.
long double SafePower(long double base, long double exponent);

} // namespace quantora
