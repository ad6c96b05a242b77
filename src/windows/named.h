#pragma once
#include <QString>

namespace quantora {

// Gives a widget its form-model name, so tests and style sheets find it by that name.
template <class W> W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace quantora
