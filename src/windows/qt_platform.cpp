#include "qt_platform.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringDecoder>

#include "numbers/text_utils.h"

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

std::string ErrorTextUtf8(const char *what) {
    const std::string raw = what ? what : "";
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(QByteArrayView(raw.data(), static_cast<qsizetype>(raw.size())));
    return utf8.hasError() ? AnsiToUtf8(raw) : raw;
}

} // namespace quantora
