#include "catalogue/paths.h"
#include "tstart.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "artwork.h"
#include "tprog.h"

namespace quantora {

Tstart::Tstart(const QString &workingFolder, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Tstart"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(StartPicture(true));
    Image1->hide();
    en1 = new QLabel(this);
    en1->setObjectName(QStringLiteral("en1"));
    en1->setPixmap(StartPicture(false));
    en1->hide();
    for (QLabel *picture : {Image1, en1}) {
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        layout->addWidget(picture);
    }
    spr = new QLabel(QStringLiteral("en"), this);
    spr->setObjectName(QStringLiteral("spr"));
    spr->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, &Tstart::Timer1Timer);
    Timer1->start();

    FormCreate(workingFolder);
    setFixedSize(Image1->pixmap().size());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tstart::FormCreate(const QString &workingFolder) {
    const QDir dir(workingFolder);
    // German wins when both markers exist; English without either.
    spr->setText(GermanFromMarkerFiles(dir.path()) ? QStringLiteral("de") : QStringLiteral("en"));
    sprache();
    ticks = 0;
}

void Tstart::sprache() {
    // Only one picture at a time, so a switch of language never shows both.
    if (spr->text() == QLatin1String("de")) {
        en1->hide();
        Image1->show();
    }
    if (spr->text() == QLatin1String("en")) {
        Image1->hide();
        en1->show();
    }
    QApplication::setApplicationDisplayName(QStringLiteral("Quantora - Velmora"));
    setWindowTitle(QStringLiteral("Quantora - Velmora"));
}

void Tstart::Timer1Timer() {
    ++ticks;
    if (ticks > 3 && prog) prog->show();
    if (ticks > 5) hide();
    if (ticks > 7) Timer1->stop();
}

void Tstart::Image1Click() {
    if (prog) prog->show();
    hide();
    Timer1->stop();
}

bool Tstart::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == Image1 || watched == en1) && event->type() == QEvent::MouseButtonRelease) {
        Image1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tstart::closeEvent(QCloseEvent *event) {
    Timer1->stop();
    event->accept();
    QCoreApplication::quit();
}

} // namespace quantora
