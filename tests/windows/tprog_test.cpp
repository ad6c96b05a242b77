/*
 * Drives the Tprog main window end to end through the Windows fixture. The fixture gives access to
 * w.start, w.options and w.prog and records error messages in w.messages and clipboard writes in
 * w.clipboard. Tests set widget texts or emit user signals, then check the other widgets, the
 * table model listModel and those records. Length is the starting category, with 952 units and 1
 * metre shown against inches, so many expected numbers are conversions worked by hand from there.
 * The tests cover the two- and three-row compare views, the table view, filters, copy buttons,
 * options, the start window timer, language changes and tab order.
 */
#include <QCollator>
#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <set>
#include <QSignalSpy>
#include <QTest>

#include "catalogue/categories.h"
#include "windows_fixture.h"

using namespace quantora;
using namespace quantora::testing;

namespace {
// Unit box texts: name, abbreviation in brackets, then the group after a comma.
const QString kMetre = QStringLiteral("Metre (m), Metric");
const QString kKilometre = QStringLiteral("Kilometre (km), Metric");
const QString kFoot = QStringLiteral("Foot/Fuß (ft), International");
const QString kInch = QStringLiteral("Inch/Zoll (in), International");

// Switches cb_anzeige to the table page; withCompareUnit picks the variant that also shows the
// compare panel Panel8.
void showTable(Windows &w, bool withCompareUnit = false) {
    choose(w.prog->cb_anzeige, withCompareUnit ? QStringLiteral("Table with all Units including Compare-Unit")
                                               : QStringLiteral("Table with all Units"));
}

// Selects the one table row matching name and group; if there is none, a failure naming the unit
// is recorded and nothing is selected.
void selectByName(Windows &w, const QString &name, const QString &group = QStringLiteral("Metric")) {
    const int r = rowOf(*w.prog, name, group);
    QVERIFY2(r >= 0, qPrintable(name));
    w.prog->selectRows({r});
}
} // namespace

class TprogTest : public QObject {
    Q_OBJECT
private slots:
    void firstViewInEnglish();
    void firstViewInGermanFromMarkerFiles();
    void typingIntoRowTwoConvertsTheOthers();
    void unitChangeKeepsTheRowsNumber();
    void prefixChosenInRowThree();
    void automaticPrefixesInTheCompareView();
    void threeUnitsShowACorrectThirdRow();
    void unreadableValueChangesNothing();
    void evaluationErrorReachesTheGeneralErrorBox();
    void brokenFactorShowsErrorAndGivesZero();
    void unitBoxNarrowsWhileTyping();
    void shoeSizesStartAt28_data();
    void shoeSizesStartAt28();

    void tableAfterChoosingTheTableView();
    void editingTheSelectedRow();
    void editingWithAutomaticPrefixes();
    void prefixOfTheSelectedRow();
    void holdValueAcrossARowChange();
    void compareUnitPanel();
    void sortingByValueAndByName();
    void dragAndDropOfTwoRows();
    void deleteKeyAndCtrlA();
    void hidingBySystemAndShowAll();
    void popupOpensOnlyWithSelection();
    void findAndDeletePrefixes();

    void filterMetricMileInEnglish();
    void filterInGermanAndEmptyTerms();

    void clipboardOfEveryCopyButton();
    void clipboardOfSelectedRows();
    void memoCollectsCompareCopies();

    void optionsRefreshTheMainWindow();
    void linkLabelRotates();
    void startWindowTimerAndClick();
    void spracheResetsTheWindowInTheNewLanguage();
    void tabReachesEveryControlInOrder();
};

// Default start: Length, two-unit compare, 1 metre against inches, so row 2 shows 1 / 0.0254 =
// 39.37007874 rounded to six significant digits, 39.3701.
void TprogTest::firstViewInEnglish() {
    Windows w;
    Tprog &p = *w.prog;
    QCOMPARE(p.windowTitle(), QStringLiteral("Quantora - Velmora"));
    QCOMPARE(p.cb_kategorie->currentText(), QStringLiteral("Length (Metre, m)"));
    QCOMPARE(p.cb_anzeige->currentText(), QStringLiteral("Compare two Units"));
    QCOMPARE(p.cb_anzeige->count(), 4);
    QCOMPARE(p.cb_kategorie->count(), 33);
    QCOMPARE(p.seiten->currentWidget(), p.t_einzel);
    QVERIFY(p.Panel5->isHidden());
    QCOMPARE(p.te_einheit1->currentText(), kMetre);
    QCOMPARE(p.te_einheit2->currentText(), kInch);
    QCOMPARE(p.te_wert1->text(), QStringLiteral("1"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("39.3701"));
    QCOMPARE(p.te_f2->text(), QStringLiteral("INCH"));
    QCOMPARE(p.te_vorsatz1->currentText(), QStringLiteral("No Prefix"));
    QCOMPARE(p.te_vorsatz1->count(), 21);
    QCOMPARE(p.NoPrefixText, QStringLiteral("No Prefix"));
    QCOMPARE(p.gb2->title(),
             QStringLiteral("Choose your Values and Units. You can type some Characters into the Unit Box."));
    QVERIFY(p.Englisch1->isChecked() && !p.Deutsch1->isChecked());
    // Only the menu entry for the current language is visible.
    QVERIFY(p.Information1->menuAction()->isVisible());
    QVERIFY(!p.Hilfe1->menuAction()->isVisible());
    QVERIFY(!p.Updating);
    QVERIFY(w.messages.errors.empty());
}

void TprogTest::firstViewInGermanFromMarkerFiles() {
    // Empty marker files named after language codes; with both present, Tstart takes de.
    QTemporaryDir both;
    for (const char *name : {"de", "en"}) {
        QFile f(QDir(both.path()).filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Tstart start(both.path());
    start.Timer1->stop();
    QCOMPARE(start.LanguageCode(), QStringLiteral("de"));
    QVERIFY(!start.Image1->isHidden());
    QVERIFY(start.en1->isHidden());

    // Built with comma as separator and German, so the same 39.3701 inches reads 39,3701.
    Windows w(QString(), ',', QStringLiteral("de"));
    Tprog &p = *w.prog;
    QCOMPARE(p.cb_kategorie->currentText(), QStringLiteral("Länge (Meter, m)"));
    QCOMPARE(p.cb_anzeige->currentText(), QStringLiteral("Zwei Einheiten vergleichen"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("39,3701"));
    QCOMPARE(p.te_vorsatz2->currentText(), QStringLiteral("Kein Präfix"));
    QCOMPARE(p.Label13->text(), QStringLiteral("Einheit 1:"));
    QCOMPARE(p.m_close->text(), QStringLiteral("Beenden"));
    QVERIFY(p.Deutsch1->isChecked());
    QVERIFY(p.Hilfe1->menuAction()->isVisible());
    QVERIFY(!p.Information1->menuAction()->isVisible());
    QCOMPARE(w.options->windowTitle(), QStringLiteral("Optionen"));
    QCOMPARE(w.options->rb_dcomma->text(), QStringLiteral("Komma (1,0)"));

    // A folder without marker files falls back to en and shows en1.
    QTemporaryDir none;
    Tstart english(none.path());
    english.Timer1->stop();
    QCOMPARE(english.LanguageCode(), QStringLiteral("en"));
    QVERIFY(!english.en1->isHidden());
}

void TprogTest::typingIntoRowTwoConvertsTheOthers() {
    // A comma separator here, so typed and shown numbers use ',' as decimal mark.
    Windows w(QStringLiteral("en"), ',');
    Tprog &p = *w.prog;
    choose(p.cb_anzeige, QStringLiteral("Compare three Units"));
    const QString row3Before = p.te_wert3->text();
    p.te_wert2->clear();
    // Row 2 is in inches: 2.5 × 0.0254 = 0.0635 metres appear in row 1, and row 3 is recomputed as
    // well.
    QTest::keyClicks(p.te_wert2, QStringLiteral("2,50"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("2,50"));
    QCOMPARE(p.te_wert1->text(), QStringLiteral("0,0635")); // 2.5 inch in metres
    QVERIFY(p.te_wert3->text() != row3Before);
    // Row 3 holds the same quantity: converting it back gives row 1.
    const QString row3 = p.te_wert3->text();
    p.te_wert3->setText(row3);
    QCOMPARE(p.te_wert1->text(), QStringLiteral("0,0635"));
}

void TprogTest::unitChangeKeepsTheRowsNumber() {
    Windows w;
    Tprog &p = *w.prog;
    // Row 2 keeps its typed 3 when its unit changes; row 1 becomes 3 × 12 × 0.0254 = 0.9144 m, and
    // the shown factor is INCH*12.
    p.te_wert2->setText(QStringLiteral("3"));
    choose(p.te_einheit2, kFoot);
    QCOMPARE(p.te_wert2->text(), QStringLiteral("3"));
    QCOMPARE(p.te_f2->text(), QStringLiteral("INCH*12"));
    QCOMPARE(p.te_wert1->text(), QStringLiteral("0.9144"));
    // A typed text that matches no unit keeps the factor of the last unit.
    p.te_einheit2->setEditText(QStringLiteral("no such unit"));
    // setEditText does not raise textEdited, so the signal is emitted by hand, as a user's typing
    // would send it.
    emit p.te_einheit2->lineEdit()->textEdited(p.te_einheit2->currentText());
    QCOMPARE(p.te_f2->text(), QStringLiteral("INCH*12"));
    QCOMPARE(p.te_wert1->text(), QStringLiteral("0.9144"));
}

void TprogTest::prefixChosenInRowThree() {
    Windows w;
    Tprog &p = *w.prog;
    choose(p.cb_anzeige, QStringLiteral("Compare three Units"));
    // Row 3 in metres mirrors row 1's 5000; the kilo prefix then reads the same quantity as 5
    // while row 1 is untouched.
    choose(p.te_einheit3, kMetre);
    p.te_wert1->setText(QStringLiteral("5000"));
    QCOMPARE(p.te_wert3->text(), QStringLiteral("5000"));
    choose(p.te_vorsatz3, QStringLiteral("k Kilo (*1000)"));
    QCOMPARE(p.te_wert1->text(), QStringLiteral("5000"));
    QCOMPARE(p.te_wert3->text(), QStringLiteral("5"));
    // A prefix in row 1 reinterprets row 1's number.
    choose(p.te_vorsatz1, QStringLiteral("m Milli (*0.001)"));
    // 5000 mm is 5 m, which is 0.005 km in row 3.
    QCOMPARE(p.te_wert1->text(), QStringLiteral("5000"));
    QCOMPARE(p.te_wert3->text(), QStringLiteral("0.005"));
}

void TprogTest::automaticPrefixesInTheCompareView() {
    Windows w;
    Tprog &p = *w.prog;
    // Automatic prefixes: 1500 m in km is 1.5 and needs no prefix, while 0.002 m in m is shown as
    // 2 with Milli.
    w.options->cb_autopref->setChecked(true);
    choose(p.te_einheit2, kKilometre);
    choose(p.te_vorsatz1, QStringLiteral("No Prefix"));
    p.te_wert1->setText(QStringLiteral("1500"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("1.5"));
    QCOMPARE(p.te_vorsatz2->currentText(), QStringLiteral("No Prefix"));
    choose(p.te_einheit2, kMetre);
    p.te_wert1->setText(QStringLiteral("0.002"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("2"));
    QCOMPARE(p.te_vorsatz2->currentText(), QStringLiteral("m Milli (*0.001)"));
    // A prefix chosen by hand is replaced at once by the fitting one.
    choose(p.te_vorsatz2, QStringLiteral("k Kilo (*1000)"));
    QCOMPARE(p.te_vorsatz2->currentText(), QStringLiteral("m Milli (*0.001)"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("2"));
}

void TprogTest::threeUnitsShowACorrectThirdRow() {
    Windows w;
    Tprog &p = *w.prog;
    p.te_wert1->setText(QStringLiteral("2"));
    choose(p.cb_anzeige, QStringLiteral("Compare three Units"));
    QVERIFY(!p.Panel5->isHidden());
    // Switching to three rows resets row 1 to 1 metre, whatever it held before.
    QCOMPARE(p.te_wert1->text(), QStringLiteral("1"));
    // Whatever unit the third row has, it shows 1 metre in it.
    const TUnitRec rec = p.TEFormelFinden(p.te_einheit3->currentText());
    QVERIFY(!rec.Factor.isEmpty());
    QCOMPARE(p.te_f3->text(), rec.Factor);
    // Value fields take expressions: row 3's text times 2 is 2 metres, so row 1 reads 2.
    p.te_wert3->setText(p.te_wert3->text() + QStringLiteral("*2"));
    QCOMPARE(p.te_wert1->text(), QStringLiteral("2"));
    choose(p.cb_anzeige, QStringLiteral("Compare two Units"));
    QVERIFY(p.Panel5->isHidden());
}

void TprogTest::unreadableValueChangesNothing() {
    Windows w;
    Tprog &p = *w.prog;
    // Unreadable input stays as typed, converts nothing, reports no error and leaves the Updating
    // guard cleared.
    p.te_wert1->setText(QStringLiteral("abc"));
    QCOMPARE(p.te_wert1->text(), QStringLiteral("abc"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("39.3701"));
    QVERIFY(w.messages.errors.empty());
    QVERIFY(!p.Updating);
}

void TprogTest::evaluationErrorReachesTheGeneralErrorBox() {
    Windows w;
    Tprog &p = *w.prog;
    // The product of 9E4000 with itself overflows, so exactly one overflow message reaches the
    // error box and row 2 keeps its old value.
    p.te_wert1->setText(QStringLiteral("9E4000*9E4000"));
    QCOMPARE(w.messages.errors.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(w.messages.errors[0]), QStringLiteral("Floating point overflow"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("39.3701"));
    QVERIFY(!p.Updating);
    // After the error, a valid 2 metres converts again: 2 × 39.3701 = 78.7402 inches.
    p.te_wert1->setText(QStringLiteral("2"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("78.7402"));
}

void TprogTest::brokenFactorShowsErrorAndGivesZero() {
    Windows w;
    // Writes a length unit file with one tab-separated line whose factor is 1-1. Choosing Length
    // again then lists the new unit in the boxes.
    QDir().mkpath(w.unitsFolder());
    QFile f(QDir(w.unitsFolder()).filePath(QStringLiteral("length.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBFZero Rod\tzr\tBroken\t1-1\r\n");
    f.close();
    Tprog &p = *w.prog;
    choose(p.cb_kategorie, QStringLiteral("Length (Metre, m)"));
    choose(p.te_einheit2, QStringLiteral("Zero Rod (zr), Broken"));
    QCOMPARE(p.te_f2->text(), QStringLiteral("1-1"));
    QCOMPARE(p.te_wert1->text(), QStringLiteral("0")); // into the base unit the factor gives 0
    QVERIFY(w.messages.errors.empty());
    p.te_wert1->setText(QStringLiteral("1")); // out of it the factor divides by 0
    QCOMPARE(w.messages.errors.size(), std::size_t(1));
    // The message joins ERROR: and the failing factor with CRLF, and row 2 falls back to 0.
    QCOMPARE(QString::fromStdString(w.messages.errors.back()), QStringLiteral("ERROR:\r\n1-1"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("0"));
}

void TprogTest::unitBoxNarrowsWhileTyping() {
    Windows w;
    Tprog &p = *w.prog;
    // Shown and exposed, because the popup and the focus changes below need a real window.
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QComboBox *box = p.te_einheit1;
    const int all = box->count();
    // The full Length unit list.
    QCOMPARE(all, 952);
    box->setFocus();
    box->lineEdit()->selectAll();
    // Typing narrows the box to items containing the text, case ignored, and opens the popup.
    QTest::keyClicks(box, QStringLiteral("mile"));
    QCOMPARE(box->currentText(), QStringLiteral("mile"));
    QVERIFY(box->view()->isVisible());
    QVERIFY(box->count() > 0 && box->count() < all);
    QVERIFY(box->findText(QStringLiteral("Statute Mile/Meile (stat.mi), International")) >= 0);
    for (int i = 0; i < box->count(); ++i)
        QVERIFY(box->itemText(i).toUpper().contains(QStringLiteral("MILE")));
    // Values still convert with the last unit found.
    QCOMPARE(p.te_f1->text(), QStringLiteral("1"));
    box->hidePopup();
    // Leaving and re-entering restores the whole list.
    p.te_wert1->setFocus();
    // Tab focus back into the box rebuilds the full list but keeps the typed text.
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->count(), all);
    QCOMPARE(box->currentText(), QStringLiteral("mile"));
}

void TprogTest::shoeSizesStartAt28_data() {
    QTest::addColumn<QString>("view");
    QTest::newRow("compare") << QStringLiteral("Compare two Units");
    QTest::newRow("table") << QStringLiteral("Table with all Units");
}

void TprogTest::shoeSizesStartAt28() {
    QFETCH(QString, view);
    Windows w;
    Tprog &p = *w.prog;
    choose(p.cb_anzeige, view);
    // Shoe sizes start at 28 base units in either view.
    choose(p.cb_kategorie, DisplayTextOf("shoesize", false));
    if (view.contains(QStringLiteral("Compare"))) {
        QCOMPARE(p.te_wert1->text(), QStringLiteral("28"));
        return;
    }
    // 28 base units (centimetres of foot length) in every unit.
    const int cm = rowOf(p, QStringLiteral("Centimetres"));
    QVERIFY(cm >= 0);
    // 28 cm of foot length, and 28 × 10 = 280 mm.
    QCOMPARE(caption(p, cm), QStringLiteral("28"));
    const int mm = rowOf(p, QStringLiteral("Millimetres"));
    QCOMPARE(caption(p, mm), QStringLiteral("280"));
}

void TprogTest::tableAfterChoosingTheTableView() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    QCOMPARE(p.seiten->currentWidget(), p.t_tab);
    QVERIFY(p.Panel8->isHidden());
    // One table row per Length unit.
    QCOMPARE(p.listModel->rowCount(), 952);
    QCOMPARE(p.listModel->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Value"));
    QCOMPARE(p.listModel->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("System"));
    // Row 0 starts selected, and its caption is shown in ed_list.
    QCOMPARE(p.selectedRows(), std::vector<int>{0});
    QCOMPARE(p.ed_list->text(), caption(p, 0));
    QCOMPARE(p.aktuell_id->text(), QStringLiteral("1"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Metre"))), QStringLiteral("1"));
    // Captions express 1 metre in each unit: 0.001 km, 1000 mm.
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Kilometre"))), QStringLiteral("0.001"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Millimetre"))), QStringLiteral("1000"));
    // subItem(5) holds a running number from 1 to 952 in the first order.
    QCOMPARE(p.listModel->row(0).subItem(5), QStringLiteral("1"));
    QCOMPARE(p.listModel->row(951).subItem(5), QStringLiteral("952"));
    QCOMPARE(p.gb2->title(), QStringLiteral("Click on an Item in the Table to modify it under the Table."));
    showTable(w, true);
    QVERIFY(!p.Panel8->isHidden());
    QCOMPARE(p.vgl_einheit->currentText(), kMetre);
    // Panel8 appears only with the compare-unit variant, and its value shows row 0's quantity in
    // metres.
    QCOMPARE(p.vgl_wert->text(), QStringLiteral("1")); // the first row's quantity in metres
}

void TprogTest::editingTheSelectedRow() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w, true);
    selectByName(w, QStringLiteral("Metre"));
    QCOMPARE(p.aktuell_beschreibung->text(), QStringLiteral("Metre (m), Metric"));
    QCOMPARE(p.ed_vorsatz->currentText(), QStringLiteral("No Prefix"));
    // 1500 m rewrites every row: 1.5 km, and 1 500 000 mm shown as 1.5E006; the compare panel in
    // metres reads 1500 too.
    p.ed_list->setText(QStringLiteral("1500"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Kilometre"))), QStringLiteral("1.5"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Millimetre"))), QStringLiteral("1.5E006"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Metre"))), QStringLiteral("1500"));
    QCOMPARE(p.vgl_wert->text(), QStringLiteral("1500"));
    // Unreadable text leaves everything as it was.
    p.ed_list->setText(QStringLiteral("1500x"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Kilometre"))), QStringLiteral("1.5"));
    QVERIFY(!p.Updating);
}

void TprogTest::editingWithAutomaticPrefixes() {
    Windows w;
    Tprog &p = *w.prog;
    w.options->cb_autopref->setChecked(true);
    showTable(w);
    selectByName(w, QStringLiteral("Metre"));
    // With automatic prefixes, 1 500 000 mm is shown as 1.5 with Mega, while 1500 m and 1.5 km
    // keep no prefix.
    p.ed_list->setText(QStringLiteral("1500"));
    const int metre = rowOf(p, QStringLiteral("Metre"));
    const int km = rowOf(p, QStringLiteral("Kilometre"));
    const int mm = rowOf(p, QStringLiteral("Millimetre"));
    QCOMPARE(caption(p, metre), QStringLiteral("1500"));
    QCOMPARE(prefixOf(p, metre), QString());
    QCOMPARE(caption(p, km), QStringLiteral("1.5"));
    QCOMPARE(prefixOf(p, km), QString());
    QCOMPARE(caption(p, mm), QStringLiteral("1.5"));
    QCOMPARE(prefixOf(p, mm), QStringLiteral("M Mega (*10^6)"));
    // Selecting a prefixed row shows its prefix in the prefix box.
    w.prog->selectRows({mm});
    QCOMPARE(p.ed_vorsatz->currentText(), QStringLiteral("M Mega (*10^6)"));
    QCOMPARE(p.ed_list->text(), QStringLiteral("1.5"));
}

void TprogTest::prefixOfTheSelectedRow() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    selectByName(w, QStringLiteral("Metre"));
    const int metre = rowOf(p, QStringLiteral("Metre"));
    // Kilo on the selected metre row turns its 1 into 1000 m, so Kilometre reads 1; removing the
    // prefix brings back 0.001.
    choose(p.ed_vorsatz, QStringLiteral("k Kilo (*1000)"));
    QCOMPARE(prefixOf(p, metre), QStringLiteral("k Kilo (*1000)"));
    QCOMPARE(caption(p, metre), QStringLiteral("1"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Kilometre"))), QStringLiteral("1"));
    choose(p.ed_vorsatz, QStringLiteral("No Prefix"));
    QCOMPARE(prefixOf(p, metre), QString());
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Kilometre"))), QStringLiteral("0.001"));
}

void TprogTest::holdValueAcrossARowChange() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    selectByName(w, QStringLiteral("Metre"));
    p.einheit_festhalten->setChecked(true);
    // With einheit_festhalten checked, ed_list keeps 5 when the selection moves and reads it in
    // the new row's unit: 5 ft = 1.524 m.
    p.ed_list->setText(QStringLiteral("5"));
    selectByName(w, QStringLiteral("Foot/Fuß"), QStringLiteral("International"));
    QCOMPARE(p.ed_list->text(), QStringLiteral("5"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Metre"))), QStringLiteral("1.524"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Foot/Fuß"), QStringLiteral("International"))),
             QStringLiteral("5"));
    // Unchecked, selecting another row changes no row and shows that row's value.
    p.einheit_festhalten->setChecked(false);
    selectByName(w, QStringLiteral("Metre"));
    QCOMPARE(p.ed_list->text(), QStringLiteral("1.524"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Foot/Fuß"), QStringLiteral("International"))),
             QStringLiteral("5"));
    // Checked again, a rebuild takes the standing number in the new first row's unit.
    p.einheit_festhalten->setChecked(true);
    p.ed_list->setText(QStringLiteral("7"));
    // Rebuilding the table with the box checked puts the standing 7 into row 0.
    showTable(w);
    QCOMPARE(caption(p, 0), QStringLiteral("7"));
}

void TprogTest::compareUnitPanel() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w, true);
    selectByName(w, QStringLiteral("Metre"));
    // km as compare unit has factor 1000.
    choose(p.vgl_einheit, kKilometre);
    QCOMPARE(p.vgl_f->text(), QStringLiteral("1000"));
    // The compare value keeps its number, now in kilometres, and the rows follow it.
    QCOMPARE(p.vgl_wert->text(), QStringLiteral("1"));
    QCOMPARE(p.ed_list->text(), QStringLiteral("1000"));
    // 2 km is 2000 m in the selected metre row and 2 in the Kilometre row.
    p.vgl_wert->setText(QStringLiteral("2"));
    QCOMPARE(p.ed_list->text(), QStringLiteral("2000"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Kilometre"))), QStringLiteral("2"));
    // Kilo on a km compare unit makes 2 into 2000 km, which is 2E006 m, so Kilometre shows 2000.
    choose(p.vgl_vorsatz, QStringLiteral("k Kilo (*1000)"));
    QCOMPARE(p.ed_list->text(), QStringLiteral("2E006"));
    QCOMPARE(caption(p, rowOf(p, QStringLiteral("Kilometre"))), QStringLiteral("2000"));
}

void TprogTest::sortingByValueAndByName() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    const int selectedId = p.listModel->row(p.selectedRows().front()).id;
    // Numeric sort values of all captions in table order, read with '.' as the separator.
    auto values = [&] {
        std::vector<long double> v;
        for (const TableRow &r : p.listModel->rows())
            v.push_back(Tprog::SortValueOf(FromAnsiQ(r.caption), '.'));
        return v;
    };
    p.listColumnClick(0); // the first click on the value column sorts descending
    QVERIFY(p.SortDescending);
    auto v = values();
    QVERIFY(std::is_sorted(v.rbegin(), v.rend()));
    // A second click on the same column reverses to ascending; a third goes back to descending.
    p.listColumnClick(0);
    v = values();
    QVERIFY(std::is_sorted(v.begin(), v.end()));
    QVERIFY(!p.SortDescending);
    p.listColumnClick(0);
    QVERIFY(p.SortDescending);
    // The selection follows its row.
    QCOMPARE(p.listModel->row(p.selectedRows().front()).id, selectedId);

    p.listColumnClick(2); // unit name, ascending, letter case ignored
    QVERIFY(!p.SortDescending);
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < p.listModel->rowCount(); ++i)
        QVERIFY(c.compare(p.listModel->row(i - 1).name, p.listModel->row(i).name) <= 0);
    QCOMPARE(p.list->horizontalHeader()->sortIndicatorSection(), 2);
}

void TprogTest::dragAndDropOfTwoRows() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    // ids of the first eight rows, which start as 1 to 8.
    auto ids = [&] {
        std::vector<int> v;
        for (int i = 0; i < 8; ++i)
            v.push_back(p.listModel->row(i).id);
        return v;
    };
    // Drops the current selection on the centre of the given row's name cell.
    auto dropOn = [&](int row) { p.listDragDrop(p.list->visualRect(p.listModel->index(row, 2)).center()); };
    p.resize(900, 700);
    p.selectRows({1, 3});
    dropOn(6);
    // Rows 1 and 3 (ids 2 and 4) move as a block in front of the target's id 7. The gaps close, so
    // the block sits at rows 4 and 5, which stay selected.
    QCOMPARE(ids(), (std::vector<int>{1, 3, 5, 6, 2, 4, 7, 8}));
    QCOMPARE(p.selectedRows(), (std::vector<int>{4, 5}));
    // Dropped onto one of themselves, the block stays where it is.
    dropOn(5);
    QCOMPARE(ids(), (std::vector<int>{1, 3, 5, 6, 2, 4, 7, 8}));
    QCOMPARE(p.listModel->rowCount(), 952);
    // Dropped below the last row of a short list, they move to the end.
    p.ed_filter->setText(QStringLiteral("kilometre,millimetre,decimetre"));
    const int n = p.listModel->rowCount();
    QVERIFY(n >= 3 && n < 12);
    // Shown so the viewport has its real height.
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    const int first = p.listModel->row(0).id, second = p.listModel->row(1).id;
    p.selectRows({0, 1});
    p.listDragDrop(QPoint(10, p.list->viewport()->height() - 2));
    QCOMPARE(p.listModel->row(n - 2).id, first);
    QCOMPARE(p.listModel->row(n - 1).id, second);
}

void TprogTest::deleteKeyAndCtrlA() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    p.selectRows({2, 3, 4});
    const QString labelBefore = p.aktuell_id->text();
    // Delete removes ids 3, 4 and 5, leaving 952 − 3 = 949 rows with id 6 now at row 2.
    QTest::keyClick(p.list, Qt::Key_Delete);
    QCOMPARE(p.listModel->rowCount(), 949);
    QCOMPARE(p.listModel->row(2).id, 6);
    QCOMPARE(p.aktuell_id->text(), labelBefore); // removal changes no hidden label
    QTest::keyClick(p.list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(p.selectedRows().size(), std::size_t(949));
    // Switching category and back rebuilds the full list, bringing the deleted rows back.
    choose(p.cb_kategorie, DisplayTextOf("area", false));
    choose(p.cb_kategorie, DisplayTextOf("length", false));
    QCOMPARE(p.listModel->rowCount(), 952);
}

void TprogTest::hidingBySystemAndShowAll() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    selectByName(w, QStringLiteral("Metre"));
    // pop2Click keeps only the group of the selected metre row.
    p.pop2Click();
    QVERIFY(p.listModel->rowCount() > 5);
    for (const TableRow &r : p.listModel->rows())
        QCOMPARE(r.group, QStringLiteral("Metric"));
    // pop4Click restores all rows in their first order.
    p.pop4Click();
    QCOMPARE(p.listModel->rowCount(), 952);
    QCOMPARE(p.listModel->row(0).id, 1);

    selectByName(w, QStringLiteral("Metre"));
    // pop1Click hides the group of the selected row.
    p.pop1Click();
    for (const TableRow &r : p.listModel->rows())
        QVERIFY(r.group != QStringLiteral("Metric"));

    p.pop4Click();
    selectByName(w, QStringLiteral("Foot/Fuß"), QStringLiteral("International"));
    // With Foot selected, pop3Click leaves exactly the Metric and International groups.
    p.pop3Click();
    std::set<QString> groups;
    for (const TableRow &r : p.listModel->rows())
        groups.insert(r.group);
    QCOMPARE(groups, (std::set<QString>{QStringLiteral("Metric"), QStringLiteral("International")}));
}

void TprogTest::popupOpensOnlyWithSelection() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    // PopupMenu1Popup reports whether the menu may open: true with the initial selection, false
    // with none.
    QVERIFY(p.PopupMenu1Popup());
    p.list->clearSelection();
    QVERIFY(!p.PopupMenu1Popup());
    QCOMPARE(p.PopupMenu1->actions().size(), 12); // nine items and three separators
}

void TprogTest::findAndDeletePrefixes() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    selectByName(w, QStringLiteral("Metre"));
    p.ed_list->setText(QStringLiteral("1500"));
    const int metre = rowOf(p, QStringLiteral("Metre"));
    const int km = rowOf(p, QStringLiteral("Kilometre"));
    p.selectRows({metre, km});
    // With metre at 1500 and kilometre at 1.5 selected, findprefixClick writes metre as 1.5 with
    // Kilo and leaves kilometre's 1.5 unprefixed.
    p.findprefixClick();
    QCOMPARE(caption(p, metre), QStringLiteral("1.5"));
    QCOMPARE(prefixOf(p, metre), QStringLiteral("k Kilo (*1000)"));
    QCOMPARE(caption(p, km), QStringLiteral("1.5"));
    QCOMPARE(prefixOf(p, km), QString());
    // delprefixClick folds the prefix back into the number: 1.5 kilo-metre becomes 1500.
    p.delprefixClick();
    QCOMPARE(caption(p, metre), QStringLiteral("1500"));
    QCOMPARE(prefixOf(p, metre), QString());
}

void TprogTest::filterMetricMileInEnglish() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    // Comma-separated terms; a row stays if any term is found in its name, abbreviation or group,
    // case ignored.
    p.ed_filter->setText(QStringLiteral("metric,mile"));
    QVERIFY(p.catalogue.FilterActive);
    QVERIFY(p.listModel->rowCount() > 10 && p.listModel->rowCount() < 952);
    bool sawMile = false;
    for (const TableRow &r : p.listModel->rows()) {
        const QString key = (r.name + ',' + r.abbr + ',' + r.group).toUpper();
        QVERIFY2(key.contains(QStringLiteral("METRIC")) || key.contains(QStringLiteral("MILE")),
                 qPrintable(key));
        sawMile = sawMile || key.contains(QStringLiteral("MILE"));
    }
    QVERIFY(sawMile);
    choose(p.cb_anzeige, QStringLiteral("Compare two Units"));
    // The compare view's unit boxes hold only the rows left by the filter.
    QCOMPARE(p.te_einheit1->count(), static_cast<int>(p.catalogue.UnitRows.size()));
    // Clearing the filter switches it off and refills the boxes with all 952 units.
    p.ed_filter->clear();
    QVERIFY(!p.catalogue.FilterActive);
    QCOMPARE(p.te_einheit1->count(), 952);
}

void TprogTest::filterInGermanAndEmptyTerms() {
    Windows w(QStringLiteral("de"), ',');
    Tprog &p = *w.prog;
    const QString before = p.te_einheit1->currentText();
    // A lone comma gives only empty terms, which match no unit; the boxes empty out but keep their
    // shown text.
    p.ed_filter->setText(QStringLiteral(","));
    QCOMPARE(p.te_einheit1->count(), 0);
    QCOMPARE(p.te_einheit1->currentText(), before); // boxes keep their texts
    choose(p.cb_anzeige, QStringLiteral("Tabelle aller Einheiten"));
    QCOMPARE(p.listModel->rowCount(), 0);
    // In German the English group name is not found, while metrisch matches.
    p.ed_filter->setText(QStringLiteral("metric"));
    for (const TableRow &r : p.listModel->rows())
        QVERIFY(r.group != QStringLiteral("Metrisch"));
    p.ed_filter->setText(QStringLiteral("metrisch"));
    QVERIFY(p.listModel->rowCount() > 10);
}

void TprogTest::clipboardOfEveryCopyButton() {
    Windows w;
    Tprog &p = *w.prog;
    choose(p.cb_anzeige, QStringLiteral("Compare three Units"));
    choose(p.te_einheit3, kMetre);
    p.te_wert1->setText(QStringLiteral("5"));
    choose(p.te_vorsatz3, QStringLiteral("k Kilo (*1000)"));
    // te_copyallein copies the number alone, and te_copyeinheit appends ed_sep and the unit's
    // abbreviation.
    p.te_copyallein1->click();
    QCOMPARE(w.clipboard.text, QStringLiteral("5"));
    p.te_copyeinheit1->click();
    QCOMPARE(w.clipboard.text, QStringLiteral("5 m"));
    p.te_copyeinheit2->click();
    QCOMPARE(w.clipboard.text, p.te_wert2->text() + QStringLiteral(" in"));
    p.te_copyallein3->click();
    QCOMPARE(w.clipboard.text, QStringLiteral("0.005"));
    p.te_copyeinheit3->click();
    // Row 3 holds 5 m as 0.005 with Kilo, copied with the prefixed abbreviation km.
    QCOMPARE(w.clipboard.text, QStringLiteral("0.005 km"));
    w.options->rb_einh->setChecked(true);
    p.te_copyeinheit3->click();
    // With rb_einh, the unit name is copied instead, joined to the prefix name by a hyphen.
    QCOMPARE(w.clipboard.text, QStringLiteral("0.005 Kilo-Metre"));
    p.te_copyeinheit2->click(); // the name is cut at its first "/"
    QCOMPARE(w.clipboard.text, p.te_wert2->text() + QStringLiteral(" Inch"));
    // Without cb_ersteunit, the name is no longer cut at ed_ersteunit's "/".
    w.options->cb_ersteunit->setChecked(false);
    p.te_copyeinheit2->click();
    QCOMPARE(w.clipboard.text, p.te_wert2->text() + QStringLiteral(" Inch/Zoll"));
    w.options->rb_abk->setChecked(true);

    showTable(w, true);
    selectByName(w, QStringLiteral("Metre"));
    p.ed_list->setText(QStringLiteral("2"));
    // The table copy buttons use the selected row's prefix, giving µm.
    choose(p.ed_vorsatz, QStringLiteral("µ Micro (*10^-6)"));
    p.tab_copyallein->click();
    QCOMPARE(w.clipboard.text, QStringLiteral("2"));
    p.tab_copyeinheit->click();
    QCOMPARE(w.clipboard.text, QStringLiteral("2 µm"));
    choose(p.vgl_einheit, kKilometre);
    p.vgl_copyallein->click();
    QCOMPARE(w.clipboard.text, p.vgl_wert->text());
    p.vgl_copyeinheit->click();
    QCOMPARE(w.clipboard.text, p.vgl_wert->text() + QStringLiteral(" km"));
    w.options->ed_sep->clear();
    // With ed_sep empty, number and abbreviation are joined directly.
    p.vgl_copyeinheit->click();
    QCOMPARE(w.clipboard.text, p.vgl_wert->text() + QStringLiteral("km"));
}

void TprogTest::clipboardOfSelectedRows() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    const int m = rowOf(p, QStringLiteral("Metre"));
    const int km = rowOf(p, QStringLiteral("Kilometre"));
    const int mm = rowOf(p, QStringLiteral("Millimetre"));
    p.selectRows({mm, m, km});
    // pop5Click copies the selected captions one per line, each ending in CRLF; pop6Click adds the
    // separator and abbreviation.
    p.pop5Click();
    QCOMPARE(w.clipboard.text, QStringLiteral("1000\r\n1\r\n0.001\r\n"));
    p.pop6Click();
    QCOMPARE(w.clipboard.text, QStringLiteral("1000 mm\r\n1 m\r\n0.001 km\r\n"));
}

void TprogTest::memoCollectsCompareCopies() {
    Windows w;
    Tprog &p = *w.prog;
    // Without cb_insmemo, copying leaves the memo empty.
    p.te_copyallein1->click();
    QVERIFY(p.memo_einzel->toPlainText().isEmpty());
    p.cb_insmemo->setChecked(true);
    // With cb_insmemo checked, each copied text is added to the memo as its own line.
    p.te_copyallein1->click();
    p.te_copyeinheit2->click();
    QCOMPARE(p.memo_einzel->toPlainText(), QStringLiteral("1\n39.3701 in"));
    p.te_wert1->clear();
    const int writes = w.clipboard.writes;
    // An empty value is still written to the clipboard but adds no memo line.
    p.te_copyallein1->click();
    QCOMPARE(w.clipboard.writes, writes + 1);
    QCOMPARE(w.clipboard.text, QString());
    QCOMPARE(p.memo_einzel->toPlainText(), QStringLiteral("1\n39.3701 in"));
}

void TprogTest::optionsRefreshTheMainWindow() {
    Windows w;
    Tprog &p = *w.prog;
    // Each option change refreshes Tprog at once: the comma button turns 39.3701 into 39,3701.
    w.options->rb_dcomma->setChecked(true);
    QCOMPARE(p.te_wert2->text(), QStringLiteral("39,3701"));
    w.options->cb_stellen->setCurrentText(QStringLiteral("3"));
    // Precision 3 rounds 39.3701 to 39,4.
    emit w.options->cb_stellen->activated(3);
    QCOMPARE(w.options->FormatPrecision, 3);
    QCOMPARE(p.te_wert2->text(), QStringLiteral("39,4"));
    w.options->rb_dsys->setChecked(true);
    QCOMPARE(w.options->DecimalSeparator, w.options->SystemDecimalSeparator);
}

void TprogTest::linkLabelRotates() {
    Windows w;
    Tprog &p = *w.prog;
    QStringList seen;
    const QString first = p.laspenden->text();
    for (int i = 0; i < 6; ++i) {
        // Six ticks of the link timer.
        p.Timer1Timer();
        seen << p.laspenden->text();
    }
    // 1 second, 2 third, 3 first, 4 third, 5 second, 6 first.
    QCOMPARE(seen[2], first);
    QCOMPARE(seen[5], first);
    QCOMPARE(seen[1], seen[3]);
    QCOMPARE(seen[0], seen[4]);
    QVERIFY(seen[0] != seen[1] && seen[0] != first && seen[1] != first);
}

void TprogTest::startWindowTimerAndClick() {
    Windows w;
    Tstart &s = *w.start;
    s.show();
    // Ticks while Timer1 is stopped do nothing, so prog stays hidden.
    for (int i = 0; i < 3; ++i)
        s.Timer1Timer();
    QVERIFY(!w.prog->isVisible());
    s.Timer1->start();
    // The first running tick shows prog while the start window stays up.
    s.Timer1Timer();
    QVERIFY(w.prog->isVisible());
    QVERIFY(s.isVisible());
    s.Timer1Timer();
    s.Timer1Timer();
    // Two more ticks hide the start window, the next keeps the timer running, and the one after
    // that stops it.
    QVERIFY(!s.isVisible());
    s.Timer1Timer();
    QVERIFY(s.Timer1->isActive());
    s.Timer1Timer();
    QVERIFY(!s.Timer1->isActive());

    Windows v;
    v.start->show();
    v.start->Timer1->start();
    // Clicking en1 ends the start sequence at once: prog shown, start hidden, timer stopped.
    QTest::mouseClick(v.start->en1, Qt::LeftButton);
    QVERIFY(v.prog->isVisible());
    QVERIFY(!v.start->isVisible());
    QVERIFY(!v.start->Timer1->isActive());
}

void TprogTest::spracheResetsTheWindowInTheNewLanguage() {
    Windows w;
    Tprog &p = *w.prog;
    showTable(w);
    choose(p.cb_kategorie, DisplayTextOf("area", false));
    w.start->setLanguageCode(QStringLiteral("de"));
    // sprache rebuilds the window in the code set on Tstart: Length category, two-unit compare
    // page, first unit metre, and every prefix box reset to the German no-prefix item.
    p.sprache();
    QCOMPARE(p.cb_kategorie->currentText(), QStringLiteral("Länge (Meter, m)"));
    QCOMPARE(p.cb_anzeige->currentText(), QStringLiteral("Zwei Einheiten vergleichen"));
    QCOMPARE(p.seiten->currentWidget(), p.t_einzel);
    QCOMPARE(p.te_einheit1->currentText(), QStringLiteral("Meter (m), Metrisch"));
    for (QComboBox *box : {p.ed_vorsatz, p.vgl_vorsatz, p.te_vorsatz1, p.te_vorsatz2, p.te_vorsatz3}) {
        QCOMPARE(box->currentText(), QStringLiteral("Kein Präfix"));
        QCOMPARE(box->itemText(6), QStringLiteral("µ Mikro (*10^-6)"));
    }
    QCOMPARE(p.NoPrefixText, QStringLiteral("Kein Präfix"));
    QCOMPARE(p.pop4->text(), QStringLiteral("Alle Ordnungen anzeigen"));
    QCOMPARE(p.te_copyallein2->toolTip(), QStringLiteral("Nur Wert in die Zwischenablage kopieren"));
    QCOMPARE(p.konfigFilter, QStringLiteral("Quantora Konfiguration (*.qcf)"));
    // A row without prefix shows the German no-prefix text when selected.
    choose(p.cb_anzeige, QStringLiteral("Tabelle aller Einheiten"));
    QCOMPARE(p.ed_vorsatz->currentText(), QStringLiteral("Kein Präfix"));
}

void TprogTest::tabReachesEveryControlInOrder() {
    Windows w;
    Tprog &p = *w.prog;
    choose(p.cb_anzeige, QStringLiteral("Compare three Units"));
    p.show();
    p.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    // Focus set with a tab reason, as a Tab key press would set it.
    p.cb_kategorie->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Follows up to 20 Tab presses and stops once focus comes back round to a visible te_einheit1.
    for (int i = 0; i < 20; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() && QApplication::focusWidget()->isVisible() &&
            QApplication::focusWidget()->objectName() == QStringLiteral("te_einheit1") && i > 3)
            break;
    }
    const QStringList expected = {"cb_kategorie",    "cb_anzeige",      "ed_filter",      "te_einheit1",
                                  "te_vorsatz1",     "te_wert1",        "te_copyallein1", "te_copyeinheit1",
                                  "te_einheit2",     "te_vorsatz2",     "te_wert2",       "te_copyallein2",
                                  "te_copyeinheit2", "te_einheit3",     "te_vorsatz3",    "te_wert3",
                                  "te_copyallein3",  "te_copyeinheit3", "memo_einzel",    "cb_insmemo"};
    // Only the first 20 visited names are compared, because the loop may stop early or run past
    // the list.
    QCOMPARE(visited.mid(0, expected.size()), expected);
}

QTEST_MAIN(TprogTest)
#include "tprog_test.moc"
