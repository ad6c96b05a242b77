#pragma once
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace quantora {

class Language;

// Gives a widget its object name, so tests, style sheets and configuration files find it.
template <class W> W *named(W *w, const char *name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A combo box that the mouse wheel changes only while it has the keyboard focus, so that
// scrolling over the window never changes a unit or a prefix by accident.
class SteadyComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent *event) override;
};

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

// Passes messages on; while a view is being built it gathers the errors instead, so that a
// unit that fails in several places of the view is reported once.
class GatheringMessageBoxes : public MessageBoxes {
public:
    explicit GatheringMessageBoxes(MessageBoxes &target) : target_(target) {}
    void showError(const std::string &text) override;
    bool askYesNo(const std::string &text) override { return target_.askYesNo(text); }
    void startGathering();
    // The distinct errors since startGathering, in order; passing on resumes.
    std::vector<std::string> stopGathering();

private:
    MessageBoxes &target_;
    bool gathering_ = false;
    std::vector<std::string> gathered_;
};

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
