#include "info_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace quantora {

InfoWindow::InfoWindow(const QString &objectName, const QString &title, const QString &body, QWidget *parent)
    : QWidget(parent, Qt::Dialog) {
    setObjectName(objectName);
    setWindowTitle(title);
    text = new QLabel(body, this);
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setMinimumWidth(text->fontMetrics().averageCharWidth() * 60);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
}

InfoWindow *InfoWindow::helpWindow(bool german) {
    if (german)
        return new InfoWindow(
            QStringLiteral("Thilfe"), QStringLiteral("Hilfe"),
            QStringLiteral(
                "Wählen Sie oben eine Kategorie und die Anzeigeform.\n\n"
                "Vergleich: Geben Sie in eine beliebige Zeile einen Wert ein; die anderen Zeilen rechnen "
                "mit. "
                "Werte dürfen Brüche (1/3), Terme (2*PI) oder E-Schreibweise (1,5E-3) sein. "
                "Tippen Sie Buchstaben in eine Einheiten-Box, um die Liste einzugrenzen.\n\n"
                "Tabelle: Klicken Sie eine Zeile an und ändern Sie ihren Wert unter der Tabelle. "
                "Ein Klick auf eine Spaltenüberschrift sortiert, die rechte Maustaste verbirgt Ordnungen, "
                "Entf entfernt markierte Zeilen.\n\n"
                "Der Filter (zum Beispiel \"Metrisch,Meile\") zeigt nur passende Einheiten. "
                "Zahlenformat, Präfixe und Dezimaltrenner stellen Sie unter Einstellungen > Optionen ein."));
    return new InfoWindow(
        QStringLiteral("Thilfe_en"), QStringLiteral("Help"),
        QStringLiteral(
            "Choose a category and a form of display at the top.\n\n"
            "Compare: type a value into any row; the other rows follow. Values may be fractions (1/3), "
            "terms (2*PI) or E notation (1.5E-3). Type letters into a unit box to narrow its list.\n\n"
            "Table: click a row and change its value below the table. Clicking a column header sorts, "
            "the right mouse button hides systems, Delete removes the selected rows.\n\n"
            "The filter (for example \"metric,mile\") shows only matching units. Number format, prefixes "
            "and the decimal separator are set under Settings > Options."));
}

InfoWindow *InfoWindow::reportWindow(bool german) {
    if (german)
        return new InfoWindow(
            QStringLiteral("Tbugreport_de"), QStringLiteral("Fehler oder Verbesserung melden"),
            QStringLiteral(
                "Haben Sie einen Fehler gefunden oder fehlt eine Einheit?\n\n"
                "Notieren Sie bitte die Kategorie, die Einheiten, den eingegebenen Wert und das erwartete "
                "Ergebnis, und geben Sie diese Angaben an die Stelle weiter, von der Sie Quantora erhalten "
                "haben.\n\n"
                "Eigene Einheiten können Sie jederzeit selbst anlegen: Programm > Benutzerdefinierte "
                "Einheiten."));
    return new InfoWindow(
        QStringLiteral("Tbugreport_en"), QStringLiteral("Report Bug or Improvement"),
        QStringLiteral(
            "Found a fault, or is a unit missing?\n\n"
            "Please note the category, the units, the value you typed and the result you expected, and pass "
            "them on to wherever you obtained Quantora from.\n\n"
            "You can always add units of your own: Program > Create User-Defined Units."));
}

} // namespace quantora
