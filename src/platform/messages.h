#pragma once
#include <string>
#include <vector>

namespace quantora {

// How the core reaches the user. The GUI binds these to real message boxes;
// tests and the command line bind them to recorders so nothing ever blocks.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal error box with OK. Text is UTF-8.
    virtual void showError(const std::string &text) = 0;
    // Modal question with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string &text) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string &utf8) = 0;
};

// Collects messages instead of showing them; answers questions with a preset reply.
class RecordingMessageBoxes : public MessageBoxes {
public:
    void showError(const std::string &text) override { errors.push_back(text); }
    bool askYesNo(const std::string &text) override {
        questions.push_back(text);
        return answer;
    }
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    bool answer = true;
};

} // namespace quantora
