#pragma once
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <utility>

#include "platform/messages.h"
#include "toptionen.h"
#include "tprog.h"
#include "tstart.h"
#include "user_units_dialog.h"

namespace quantora::testing {

class RecordingClipboard : public Clipboard {
public:
    void setText(const std::string &utf8) override {
        text = QString::fromUtf8(utf8);
        ++writes;
    }
    QString text;
    int writes = 0;
};

// The program's windows in their order of creation, in a scratch folder that serves as
// working folder, program folder and user units folder ("Units" inside it).
struct Windows {
    explicit Windows(const QString &language = QStringLiteral("en"), char separator = '.',
                     const QString &markerFile = QString()) {
        if (!markerFile.isEmpty()) touch(markerFile);
        start = std::make_unique<Tstart>(dir.path());
        start->Timer1->stop();
        if (markerFile.isEmpty()) start->setLanguageCode(language);
        start->sprache();
        options = std::make_unique<Toptionen>(*start);
        options->Sprache();
        if (separator == ',') options->rb_dcomma->setChecked(true);
        if (separator == '.') options->rb_dpunkt->setChecked(true);
        prog = std::make_unique<Tprog>(*start, *options, messages, clipboard, unitsFolder(), dir.path());
        start->prog = prog.get();
        options->preview = [this] { prog->runGuarded([this] { prog->cb_kategorieChange(); }); };
        userunits = std::make_unique<Tuserunits>(
            unitsFolder(), start->LanguageCode(), messages, [this](const QString &key, bool newCategory) {
                prog->runGuarded([&] { prog->UserUnitsSaved(key, newCategory); });
            });
        prog->setUserUnitsDialog(userunits.get());
        // A file dialog "answers" with the name the test put into nextFileName.
        prog->runFileDialog = [this](QFileDialog &dialog) {
            lastFileDialog = &dialog;
            ++fileDialogRuns;
            return std::exchange(nextFileName, QString());
        };
    }

    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    QString unitsFolder() const { return QDir(dir.path()).filePath(QStringLiteral("Units")); }
    void touch(const QString &name) const {
        QFile f(QDir(dir.path()).filePath(name));
        f.open(QIODevice::WriteOnly);
    }

    QTemporaryDir dir;
    RecordingMessageBoxes messages;
    RecordingClipboard clipboard;
    std::unique_ptr<Tstart> start;
    std::unique_ptr<Toptionen> options;
    std::unique_ptr<Tprog> prog;
    std::unique_ptr<Tuserunits> userunits;
    QString nextFileName;
    QFileDialog *lastFileDialog = nullptr;
    int fileDialogRuns = 0;
};

// A user's choice of an item: the box shows it and its handler runs.
inline void choose(QComboBox *box, const QString &text) {
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) qFatal("no item '%s' in %s", qPrintable(text), qPrintable(box->objectName()));
    box->setCurrentIndex(i);
    emit box->activated(i);
}

// The first table row with this unit name (and group, when given); -1 if none.
inline int rowOf(const Tprog &prog, const QString &name, const QString &group = QString()) {
    const auto &rows = prog.listModel->rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name && (group.isEmpty() || rows[i].group == group)) return static_cast<int>(i);
    return -1;
}

inline QString caption(const Tprog &prog, int row) {
    return prog.listModel->data(prog.listModel->index(row, 0), Qt::DisplayRole).toString();
}
inline QString prefixOf(const Tprog &prog, int row) {
    return prog.listModel->data(prog.listModel->index(row, 1), Qt::DisplayRole).toString();
}

} // namespace quantora::testing
