#pragma once
#include <QString>

namespace quantora {

// The interface language. One object, owned by the program and passed to every window that
// words something, so that a switch reaches all of them from one place.
class Language {
public:
    bool german() const { return german_; }
    void setGerman(bool german) { german_ = german; }
    // "de" or "en", as the marker files and the help pages name the languages.
    QString code() const { return german_ ? QStringLiteral("de") : QStringLiteral("en"); }

private:
    bool german_ = false;
};

} // namespace quantora
