#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace quantora {

// What went wrong, for the windows to word in the user's language. The arguments fill the
// message's places in order (a file name, the system's error text, ...).
enum class ErrorCode {
    Message,          // no code: the argument is the whole message
    NotANumber,       // '%1' is not a valid floating point value
    Overflow,         // Floating point overflow
    NestedTooDeeply,  // Expression is nested too deeply
    CannotOpenFile,   // Cannot open file "%1". %2
    CannotCreateFile, // Cannot create file "%1". %2
    UnableToWrite,    // Unable to write to %1
    InvalidUtf7,      // Invalid UTF7
};

// English wording of a code with its arguments; what() of every error.
std::string EnglishMessage(ErrorCode code, const std::vector<std::string> &args);

// The errors of the engine. what() is the English message, as the command line prints it.
class QuantoraError : public std::runtime_error {
public:
    explicit QuantoraError(const std::string &message)
        : std::runtime_error(message), code_(ErrorCode::Message), args_{message} {}
    QuantoraError(ErrorCode code, std::vector<std::string> args)
        : std::runtime_error(EnglishMessage(code, args)), code_(code), args_(std::move(args)) {}

    ErrorCode code() const { return code_; }
    const std::vector<std::string> &args() const { return args_; }

private:
    ErrorCode code_;
    std::vector<std::string> args_;
};

class ConversionError : public QuantoraError {
public:
    explicit ConversionError(const std::string &operand) : QuantoraError(ErrorCode::NotANumber, {operand}) {}
    explicit ConversionError(ErrorCode code) : QuantoraError(code, {}) {}
};

class OverflowError : public QuantoraError {
public:
    OverflowError() : QuantoraError(ErrorCode::Overflow, {}) {}
};

class FileError : public QuantoraError {
public:
    using QuantoraError::QuantoraError;
};

} // namespace quantora
