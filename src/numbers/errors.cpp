#include "errors.h"

namespace quantora {

std::string EnglishMessage(ErrorCode code, const std::vector<std::string> &args) {
    auto arg = [&args](std::size_t i) { return i < args.size() ? args[i] : std::string(); };
    switch (code) {
    case ErrorCode::Message:
        return arg(0);
    case ErrorCode::NotANumber:
        return "'" + arg(0) + "' is not a valid floating point value";
    case ErrorCode::Overflow:
        return "Floating point overflow";
    case ErrorCode::NestedTooDeeply:
        return "Expression is nested too deeply";
    case ErrorCode::CannotOpenFile:
        return "Cannot open file \"" + arg(0) + "\". " + arg(1);
    case ErrorCode::CannotCreateFile:
        return "Cannot create file \"" + arg(0) + "\". " + arg(1);
    case ErrorCode::UnableToWrite:
        return "Unable to write to " + arg(0);
    case ErrorCode::InvalidUtf7:
        return "Invalid UTF7";
    }
    return arg(0);
}

} // namespace quantora
