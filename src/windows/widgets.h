#pragma once
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <functional>

namespace quantora {

class Language;
class MessageBoxes;

// Gives a widget its object name, so tests, style sheets and configuration files find it.
template <class W> W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A combo box's text set from code: the matching item becomes current so that its list opens
// there; a text that is no item stands in the edit field alone. Raises no signal a handler uses.
void SetComboText(QComboBox *box, const QString &text);
// Replaces the items; the edit field keeps its text and caret, and no signal is raised.
void RefillCombo(QComboBox *box, const QStringList &items);
// The 21 prefix items of the language, showing the no-prefix item.
void FillPrefixBox(QComboBox *box, bool german);
// An editable prefix box.
QComboBox *MakePrefixBox(QWidget *parent, const char *name);
// A copy button: the value only, or the value with its unit.
QToolButton *MakeCopyButton(QWidget *parent, const char *name, bool withUnit);

// Runs a handler the way an event does: an error that escapes it reaches the general error
// box, worded in the language.
void RunGuarded(MessageBoxes &messages, const Language &language, const std::function<void()> &handler);

// Clears the flag on every way out of a handler, errors included.
class UpdatingScope {
public:
    explicit UpdatingScope(bool &flag) : flag_(flag) { flag_ = true; }
    ~UpdatingScope() { flag_ = false; }
    UpdatingScope(const UpdatingScope &) = delete;
    UpdatingScope &operator=(const UpdatingScope &) = delete;

private:
    bool &flag_;
};

} // namespace quantora
