#pragma once
#include <QLabel>
#include <QWidget>

namespace quantora {

// A small window with a few lines of text: the help and report windows, one per language.
class InfoWindow : public QWidget {
    Q_OBJECT
public:
    InfoWindow(const QString &objectName, const QString &title, const QString &text,
               QWidget *parent = nullptr);
    QLabel *text = nullptr;

    static InfoWindow *helpWindow(bool german);
    static InfoWindow *reportWindow(bool german);
};

} // namespace quantora
