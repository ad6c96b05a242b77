#include "widgets.h"

#include <QStringListModel>

#include <QLineEdit>
#include <algorithm>
#include <utility>
#include <QWheelEvent>

#include "artwork.h"
#include "numbers/prefixes.h"
#include "platform/messages.h"
#include "settings/language.h"
#include "settings/ui_text.h"
#include "table_core.h"

namespace quantora {

void SteadyComboBox::wheelEvent(QWheelEvent *event) {
    if (!hasFocus()) {
        event->ignore(); // the surrounding area scrolls instead
        return;
    }
    QComboBox::wheelEvent(event);
}

void SetComboText(QComboBox *box, const QString &text) {
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) box->setCurrentIndex(i);
    if (box->isEditable() && box->currentText() != text) box->setEditText(text);
}

void RefillCombo(QComboBox *box, const QStringList &items) {
    QLineEdit *edit = box->lineEdit();
    const QString text = edit ? edit->text() : QString();
    const int caret = edit ? edit->cursorPosition() : 0;
    const bool blocked = box->blockSignals(true);
    box->setUpdatesEnabled(false);
    // A box over a plain list of texts takes the list whole: its items share the texts, where
    // the standard model would build an item object of a few hundred bytes per unit.
    if (auto *list = qobject_cast<QStringListModel *>(box->model())) {
        list->setStringList(items);
    } else {
        box->clear();
        box->addItems(items);
    }
    if (edit) {
        const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        box->setCurrentIndex(i);
        if (edit->text() != text) edit->setText(text);
        edit->setCursorPosition(caret);
    }
    box->setUpdatesEnabled(true);
    box->blockSignals(blocked);
}

void FillPrefixBox(QComboBox *box, bool german) {
    QStringList items;
    for (const std::string &item : PrefixItems(german))
        items << AnsiToQString(item);
    box->clear();
    box->addItems(items);
    SetComboText(box, AnsiToQString(NoPrefixText(german)));
}

QComboBox *MakePrefixBox(QWidget *parent, const char *name) {
    auto *box = named(new SteadyComboBox(parent), name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(15);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumContentsLength(17);
    return box;
}

QToolButton *MakeCopyButton(QWidget *parent, const char *name, bool withUnit) {
    auto *b = named(new QToolButton(parent), name);
    b->setIcon(CopyIcon(withUnit));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

void GatheringMessageBoxes::showError(const std::string &text) {
    if (!gathering_) {
        target_.showError(text);
        return;
    }
    if (std::find(gathered_.begin(), gathered_.end(), text) == gathered_.end()) gathered_.push_back(text);
}

void GatheringMessageBoxes::startGathering() {
    gathering_ = true;
    gathered_.clear();
}

std::vector<std::string> GatheringMessageBoxes::stopGathering() {
    gathering_ = false;
    return std::exchange(gathered_, {});
}

void RunGuarded(MessageBoxes &messages, const Language &language, const std::function<void()> &handler) {
    try {
        handler();
    } catch (const std::exception &e) {
        messages.showError(ErrorMessage(e, language.german()).toStdString());
    }
}

} // namespace quantora
