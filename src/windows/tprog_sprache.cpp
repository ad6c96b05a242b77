/*
 * Sets every caption, tooltip, list and menu of the main window in the language german() reports,
 * along with the texts of the configuration dialogs and the rotating note label. sprache refills
 * the prefix boxes, the category list and the view list, then selects the first category and view
 * and runs cb_kategorieChange so the page matches the new lists. Each text is one German and
 * English pair, chosen by a single flag. konfigDialogTexts updates only dialogs that already
 * exist, which is why konfigDialog calls it again right after making one. setLinkText picks one of
 * three notes from linkTicks.
 */
#include <QFileDialog>

#include "catalogue/categories.h"
#include "numbers/prefixes.h"
#include "tprog.h"

namespace quantora {

void Tprog::sprache() {
    const bool de = german();
    // Picks one of the two literals and reads it as UTF-8, so umlauts such as in "Präfix" come out
    // correctly.
    auto t = [de](const char *germanText, const char *englishText) {
        return QString::fromUtf8(de ? germanText : englishText);
    };

    // All five prefix boxes, on both pages, are refilled through the same routine.
    for (QComboBox *box : {ed_vorsatz, vgl_vorsatz, te_vorsatz1, te_vorsatz2, te_vorsatz3})
        VorsatzBoxFuellen(box);

    // Built-in categories come first in the current language, followed by the user categories
    // found in the user-units folder.
    cb_kategorie->clear();
    cb_kategorie->addItems(BuiltinDisplayTexts(de));
    cb_kategorie->addItems(UserCategories(catalogue.UserUnitsFolder));

    cb_anzeige->clear();
    if (de)
        cb_anzeige->addItems({QStringLiteral("Zwei Einheiten vergleichen"),
                              QStringLiteral("Drei Einheiten vergleichen"),
                              QStringLiteral("Tabelle aller Einheiten"),
                              QStringLiteral("Tabelle aller Einheiten mit Vergleichseinheit")});
    else
        cb_anzeige->addItems({QStringLiteral("Compare two Units"), QStringLiteral("Compare three Units"),
                              QStringLiteral("Table with all Units"),
                              QStringLiteral("Table with all Units including Compare-Unit")});

    cb_anzeige->setEditText(QStringLiteral("stop"));
    // Category 0 is chosen only when the list is not empty.
    if (cb_kategorie->count() > 0) cb_kategorie->setCurrentIndex(0);
    cb_anzeige->setCurrentIndex(0);
    // After clear and addItems the index is already 0, so setting it raises no change. The shown
    // text is therefore set explicitly, and cb_kategorieChange is called directly rather than
    // waiting for a change signal.
    cb_anzeige->setEditText(cb_anzeige->itemText(0));
    cb_kategorieChange();

    // The title is the same in both languages.
    setWindowTitle(QStringLiteral("Quantora - Velmora"));
    gb1->setTitle(
        t("Wählen Sie die Kategorie und Anzeigeform der Werte. Nutzen Sie den Filter wie \"Metrisch,Meile\".",
          "Choose a Category and how to display the Values. The Filter can be used like \"metric,mile\"."));
    Label5->setText(t("Kategorie:", "Category:"));
    Label6->setText(t("Anzeige:", "Display:"));
    Label24->setText(t("Filter:", "Filter:"));
    Label13->setText(t("Einheit 1:", "Unit 1:"));
    Label14->setText(t("Einheit 2:", "Unit 2:"));
    Label15->setText(t("Einheit 3:", "Unit 3:"));
    cb_insmemo->setText(
        t("Werte in die Zwischenablage und diese Box kopieren", "Copy Values to Clipboard and to this Box"));
    // Five captions in column order: value, prefix, unit, abbreviation, system.
    listModel->setColumnCaptions(
        de ? QStringList{QStringLiteral("Wert"), QStringLiteral("Präfix"), QStringLiteral("Einheit"),
                         QStringLiteral("Kürzel"), QStringLiteral("Ordnung")}
           : QStringList{QStringLiteral("Value"), QStringLiteral("Prefix"), QStringLiteral("Unit"),
                         QStringLiteral("Shortcut"), QStringLiteral("System")});
    einheit_festhalten->setText(t("Wert halten", "Hold Value"));
    Label12->setText(t("Einheit für Vergleiche", "Unit for Comparisons"));
    pop1->setText(t("Diese Ordnung verbergen", "Hide this System"));
    pop2->setText(t("Nur diese Ordnung anzeigen", "Show only this System"));
    pop3->setText(t("Diese Ordnung und Allgemein/Metrisch", "Show this System and General/Metric"));
    pop4->setText(t("Alle Ordnungen anzeigen", "Show all Systems"));
    pop5->setText(t("Wert(e) in die Zwischenablage kopieren", "Copy Value(s) to Clipboard"));
    pop6->setText(t("Wert(e) und Einheit(en) in die Zwischenablage kopieren",
                    "Copy Value(s) and Unit(s) to Clipboard"));
    pop7->setText(t("Markierte Einträge verbergen", "Hide selected Items"));
    findprefix->setText(
        t("Passende Präfixe für markierte Einheiten finden", "Find fitting Prefixes for selected Units"));
    delprefix->setText(t("Präfixe der markierten Einheiten entfernen", "Delete Prefixes of selected Units"));
    Programm1->setTitle(t("Programm", "Program"));
    m_userunits->setText(t("Benutzerdefinierte Einheiten anlegen..", "Create User-Defined Units.."));
    m_bugreport->setText(t("Fehler oder Verbesserung melden..", "Report Bug or Improvement.."));
    m_close->setText(t("Beenden", "Close"));
    Einstellungen2->setTitle(t("Einstellungen", "Settings"));
    m_einstopt->setText(t("Optionen..", "Options.."));
    m_konfig_save->setText(t("Konfiguration speichern..", "Save Configuration.."));
    m_konfig_open->setText(t("Konfiguration laden..", "Load Configuration.."));
    m_konfig_alsstart->setText(
        t("Aktuelle Konfiguration als Startkonfiguration", "Current Configuration as Start-Configuration"));
    m_konfig_autosave->setTitle(t("Konfiguration automatisch speichern", "Save Configuration automatically"));
    m_konfig_autosave_nie->setText(t("Nie", "Never"));
    m_konfig_autosave_alles->setText(t("Immer", "Always"));
    m_einstspr->setTitle(t("Sprache", "Language"));
    cb_kategorie->setToolTip(t("Wählen Sie eine Kategorie, zum Beispiel \"Volumen\"",
                               "Choose a Category, for example \"Volume\""));
    cb_anzeige->setToolTip(t("Wählen Sie eine Anzeigeform, zum Beispiel \"Tabelle\" oder \"Vergleich\"",
                             "Choose a Form of Display, for example \"Table or Comparison\""));
    ed_filter->setToolTip(
        t("Wenn Sie möchten, können Sie hier einen Filter angeben, um nur eine Auswahl von Einheiten "
          "anzuzeigen. Zum Beispiel können Sie\r\nmit dem Filter \"Allgemein,Inch,Physik\" die Ordnungen "
          "\"Allgemein\" und \"Physik\" sowie die Einheit \"Inch\" anzeigen.",
          "Optionally, you can set a Filter to display only a Range of Units. For example, you can set "
          "the\r\nFilter \"General,Inch,Physics\" to display the Systems \"General\" and \"Physics\" and "
          "the Unit \"Inch\"."));
    // Both the text and the conversion come from the prefix code and are kept for the table and
    // prefix commands.
    NoPrefixText = FromAnsiQ(quantora::NoPrefixText(de));
    // The language items act as a pair: exactly one is checked.
    Deutsch1->setChecked(de);
    Englisch1->setChecked(!de);
    // Each language has its own pair of menus; only the pair for the current language is visible.
    m_soft_de->menuAction()->setVisible(de);
    Hilfe1->menuAction()->setVisible(de);
    m_soft_en->menuAction()->setVisible(!de);
    Information1->menuAction()->setVisible(!de);
    // The filter is set before konfigDialogTexts, so existing dialogs receive the new filter along
    // with their labels.
    konfigFilter = ConfigurationDialogFilter(de);
    konfigDialogTexts();
    // The note label is picked again, now in the new language.
    setLinkText();

    const QString onlyValue = t("Nur Wert in die Zwischenablage kopieren", "Copy only Value to Clipboard");
    const QString withUnit =
        t("Wert und Einheit in die Zwischenablage kopieren", "Copy Value and Unit to Clipboard");
    // Each copy button gets its text both as a tooltip and as an accessible name, so screen
    // readers announce what the button copies.
    for (QToolButton *b : {tab_copyallein, vgl_copyallein, te_copyallein1, te_copyallein2, te_copyallein3}) {
        b->setToolTip(onlyValue);
        b->setAccessibleName(onlyValue);
    }
    for (QToolButton *b :
         {tab_copyeinheit, vgl_copyeinheit, te_copyeinheit1, te_copyeinheit2, te_copyeinheit3}) {
        b->setToolTip(withUnit);
        b->setAccessibleName(withUnit);
    }
}

void Tprog::konfigDialogTexts() {
    const bool de = german();
    auto t = [de](const char *germanText, const char *englishText) {
        return QString::fromUtf8(de ? germanText : englishText);
    };
    for (QFileDialog *dialog : {od_konfig, sd_konfig}) {
        if (!dialog) continue;
        // The two dialogs are told apart by pointer, which picks the title and the Accept label.
        const bool save = dialog == sd_konfig;
        dialog->setNameFilter(konfigFilter);
        dialog->setWindowTitle(save ? t("Konfiguration speichern", "Save Configuration")
                                    : t("Konfiguration laden", "Load Configuration"));
        dialog->setLabelText(QFileDialog::LookIn, t("Suchen in:", "Look in:"));
        dialog->setLabelText(QFileDialog::FileName, t("Dateiname:", "File name:"));
        dialog->setLabelText(QFileDialog::FileType, t("Dateityp:", "Files of type:"));
        dialog->setLabelText(QFileDialog::Accept, save ? t("Speichern", "Save") : t("Öffnen", "Open"));
        dialog->setLabelText(QFileDialog::Reject, t("Abbrechen", "Cancel"));
    }
}

void Tprog::setLinkText() {
    // Row 0 holds the English notes and row 1 the German ones; the column is chosen by which.
    static const char *const texts[2][3] = {
        {"Quantora is free to use \u2013 pass it on to anyone who converts units.",
         "Missing a unit? Add your own under Program > Create User-Defined Units.",
         "Tip: any value box takes terms such as 2*PI, 1/3 or 1.5E-3."},
        {"Quantora ist kostenlos \u2013 empfehlen Sie es gern weiter.",
         "Fehlt eine Einheit? Legen Sie eigene unter Programm > Benutzerdefinierte Einheiten an.",
         "Tipp: Jedes Wertfeld versteht Terme wie 2*PI, 1/3 oder 1,5E-3."}};
    const int lang = german() ? 1 : 0;
    // linkTicks 0, 3 and 6 give note 0; 1 and 5 give note 1; 2 and 4 give note 2. Multiples of
    // three take priority over the odd and even test, so the pattern repeats every six ticks.
    const int which = linkTicks % 3 == 0 ? 0 : (linkTicks % 2 == 1 ? 1 : 2);
    laspenden->setText(QString::fromUtf8(texts[lang][which]));
}

} // namespace quantora
