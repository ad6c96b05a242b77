#pragma once
#include <stdexcept>
#include <string>

namespace quantora {

// what() is the user-facing message.
class QuantoraError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConversionError : public QuantoraError {
public:
    explicit ConversionError(const std::string &operand)
        : QuantoraError("'" + operand + "' is not a valid floating point value") {}
    struct Raw {};
    ConversionError(Raw, const std::string &message) : QuantoraError(message) {}
};

class OverflowError : public QuantoraError {
public:
    OverflowError() : QuantoraError("Floating point overflow") {}
};

class FileError : public QuantoraError {
public:
    using QuantoraError::QuantoraError;
};

} // namespace quantora
