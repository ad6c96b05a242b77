#include "qt_platform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTranslator>


namespace quantora {

namespace {
const QString kTitle = QStringLiteral("Quantora - Velmora");
}

void QtMessageBoxes::showError(const std::string &text) {
    QMessageBox::critical(parent_, kTitle, QString::fromUtf8(text));
}

bool QtMessageBoxes::askYesNo(const std::string &text) {
    return QMessageBox::question(parent_, kTitle, QString::fromUtf8(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtClipboard::setText(const std::string &utf8) {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(utf8));
}

void UseQtTranslations(bool german) {
    static QTranslator *translator = nullptr;
    if (!QCoreApplication::instance()) return;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    if (!german) return;
    auto *loaded = new QTranslator;
    if (loaded->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(loaded);
        translator = loaded;
    } else {
        delete loaded; // without Qt's translations installed, its dialogs stay English
    }
}

} // namespace quantora
