/*
 * Qt Test cases that drive the converter's main window (Tprog), options dialog (Toptionen) and
 * user-units dialog (Tuserunits) through a Windows fixture. The cases cover how configuration
 * files are saved, loaded and autosaved, how a language switch retranslates and resets every
 * window, and how saved user units reach the main window's conversions. The fixture gives each
 * case its own folder (w.dir, w.path), answers the next file dialog with w.nextFileName and
 * collects error messages in w.messages.errors. Each case builds a fresh Windows, changes
 * controls, triggers menu actions, and then checks widget state or the exact bytes written to
 * disk.
 */
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "../support/test_files.h"
#include "catalogue/categories.h"
#include "info_window.h"
#include "settings/profile_file.h"
#include "settings/text_codec.h"
#include "windows_fixture.h"

using namespace quantora;
using quantora::test::readBytes;
using quantora::test::writeBytes;
using namespace quantora::testing;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// equal to empty contents.
QByteArray bytesOf(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The most recent error message, or a null QString when none was recorded, so callers can apply
// startsWith without checking the vector first.
QString lastError(const Windows &w) {
    return w.messages.errors.empty() ? QString() : QString::fromStdString(w.messages.errors.back());
}

// The item of a unit box whose text begins with name; empty when there is none.
QString unitItem(const QComboBox *box, const QString &name) {
    // Linear scan that returns the first match by prefix, so "Metre (m)" selects an item that
    // starts with that text even if more follows it.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(name)) return box->itemText(i);
    return {};
}

// Selects the unit item whose text begins with name in the given box.
void chooseUnit(QComboBox *box, const QString &name) {
    const QString item = unitItem(box, name);
    // With no match, QVERIFY2 records the failure with name as its message and returns from this
    // helper before choose runs.
    QVERIFY2(!item.isEmpty(), qPrintable(name));
    choose(box, item);
}

// Everything a configuration restores, as the user sees it.
struct Snapshot {
    // The two check boxes of the main window.
    bool insmemo, festhalten;
    // Widths of the first four list columns.
    std::vector<int> widths;
    // Texts of the options dialog's edit fields and editable combo boxes.
    QString ed_sep, ed_sep_pa, ed_ersteunit, cb_stellen, cb_fixed;
    // States of the options dialog's radio buttons and check boxes.
    bool rb_fixed, rb_einh, rb_dcomma, cb_autopref, cb_bruch;
    // The numeric format settings the options dialog derives from its controls.
    int precision, digits;
    // The decimal separator as the options object stores it, a single char such as ',' or '.'.
    char separator;
    // Size and position of the main window.
    QSize size;
    QPoint pos;
    // Check states of the "never" and "always" autosave menu entries.
    bool nie, alles;

    // Reads each field straight from the widgets and option members. The {} value-initialisation
    // leaves nothing indeterminate.
    static Snapshot of(const Windows &w) {
        const Tprog &p = *w.prog;
        const Toptionen &o = *w.options;
        // Value-initialised so every field starts at zero, false or empty.
        Snapshot s{};
        s.insmemo = p.cb_insmemo->isChecked();
        s.festhalten = p.einheit_festhalten->isChecked();
        for (int c = 0; c < 4; ++c)
            s.widths.push_back(p.list->columnWidth(c)); // the last one stretches
        s.ed_sep = o.ed_sep->text();
        s.ed_sep_pa = o.ed_sep_pa->text();
        s.ed_ersteunit = o.ed_ersteunit->text();
        s.cb_stellen = o.cb_stellen->currentText();
        s.cb_fixed = o.cb_fixed->currentText();
        s.rb_fixed = o.rb_fixed->isChecked();
        s.rb_einh = o.rb_einh->isChecked();
        s.rb_dcomma = o.rb_dcomma->isChecked();
        s.cb_autopref = o.cb_autopref->isChecked();
        s.cb_bruch = o.cb_bruch->isChecked();
        s.precision = o.FormatPrecision;
        s.digits = o.FormatDigits;
        s.separator = o.DecimalSeparator;
        s.size = p.size();
        s.pos = p.pos();
        s.nie = p.m_konfig_autosave_nie->isChecked();
        s.alles = p.m_konfig_autosave_alles->isChecked();
        return s;
    }
};

// Settings a user might make: every kind of control differs from the designed state.
void changeEverything(Windows &w, int variant) {
    // Variant 1 and variant 2 give two states that differ from each other in every control.
    // saveChangeAndLoadBack checks the exact file text that variant 1 produces.
    Tprog &p = *w.prog;
    Toptionen &o = *w.options;
    p.cb_insmemo->setChecked(variant == 1);
    p.einheit_festhalten->setChecked(variant == 1);
    // Variant 1 gives widths 47, 57, 67 and 77, which is the COL line the save test expects.
    // Variant 2 gives 54, 64, 74 and 84.
    for (int c = 0; c < 4; ++c)
        p.list->setColumnWidth(c, 40 + 10 * c + 7 * variant);
    // Variant 1 uses two blanks, a value the file can only keep by quoting it. The save test
    // expects ed_sep="  ".
    o.ed_sep->setText(variant == 1 ? QStringLiteral("  ") : QStringLiteral("_"));
    o.ed_sep_pa->setText(variant == 1 ? QStringLiteral("\u2192") : QString()); // not in the 8-bit code page
    // Leading and trailing blanks again, so this value is also written in quotes.
    o.ed_ersteunit->setText(variant == 1 ? QStringLiteral(" / ") : QStringLiteral("("));
    (variant == 1 ? o.rb_einh : o.rb_abk)->setChecked(true);
    o.cb_autopref->setChecked(variant == 1);
    o.cb_bruch->setChecked(variant != 1);
    // The fixed-length and digits combos are editable. The texts 10 and 2 become FormatPrecision
    // 10 and FormatDigits 2, as the save test asserts.
    o.cb_fixed->setEditText(variant == 1 ? QStringLiteral("10") : QStringLiteral("12"));
    o.cb_stellen->setEditText(variant == 1 ? QStringLiteral("2") : QStringLiteral("4"));
    (variant == 1 ? o.rb_fixed : o.rb_exponent)->setChecked(true);
    (variant == 1 ? o.rb_dcomma : o.rb_dpunkt)->setChecked(true);
    // Sizes between the window's smallest and the screen, which bounds what a file may set.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize least = p.minimumSizeHint();
    // Checks that the smallest window lies well inside the screen, so both requested sizes are
    // legal for a loaded file and the two sizes differ.
    QVERIFY(least.width() < screen.width() - 4 && least.height() < screen.height() - 90);
    p.resize(variant == 1 ? QSize(screen.width() - 2, screen.height() - 60)
                          : QSize(least.width() + 1, least.height() + 20));
    // Distinct positions, so that a restored position can be told apart from the second variant's
    // position.
    p.move(variant == 1 ? QPoint(33, 44) : QPoint(120, 90));
    (variant == 1 ? p.m_konfig_autosave_alles : p.m_konfig_autosave_nie)->trigger();
}

} // namespace

class KonfigurationTest : public QObject {
    Q_OBJECT
private slots:
    void saveChangeAndLoadBack();
    void fileDialogsInBothLanguages();
    void cancelledDialogsDoNothing();
    void savingKeepsForeignContentAndOneLinePerKey();
    void unwritableLocation_data();
    void unwritableLocation();
    void autosaveOnClosing_data();
    void autosaveOnClosing();
    void startConfigurationMaximisesAtFirstActivation();
    void maximisedFromTheMenuAtOnce();
    void windowBoundsOfTheScreen();

    void languageSwitchRenamesEveryWindow();
    void languageSwitchKeepsValuesSensible();

    void userUnitConvertsInTheMainWindow();
    void newUserCategoryAppearsAtOnce();
    void savingAnotherCategoryLeavesTheViewAlone();
};

// Saves a fully changed state, changes everything again, then loads the file and expects the first
// state back, with the window reset to its first category and view.
void KonfigurationTest::saveChangeAndLoadBack() {
    Windows w;
    Tprog &p = *w.prog;
    p.show();
    changeEverything(w, 1);
    const Snapshot saved = Snapshot::of(w);
    QCOMPARE(saved.precision, 10);
    QCOMPARE(saved.separator, ',');

    // The save dialog will answer with this path.
    w.nextFileName = w.path(QStringLiteral("mine.qcf"));
    p.m_konfig_save->trigger();
    QVERIFY(w.messages.errors.empty());
    const QByteArray bytes = bytesOf(w.path(QStringLiteral("mine.qcf")));
    // A UTF-16 little-endian byte order mark. The arrow in ed_sep_pa cannot be stored in the 8-bit
    // code page, so the whole file is written as UTF-16.
    QVERIFY(bytes.startsWith("\xFF\xFE"));
    const QString text = DecodeText(bytes);
    // The file opens with section PBCH and uses CRLF line ends. Keys follow in a fixed order, and
    // the COL list ends with a trailing comma after the four widths.
    QVERIFY(text.startsWith(
        QStringLiteral("[PBCH]\r\ncb_insmemo=1\r\neinheit_festhalten=1\r\nCOL=47,57,67,77,")));
    // Values with leading or trailing blanks are written in double quotes.
    QVERIFY(text.contains(QStringLiteral("\r\ned_sep=\"  \"\r\ned_ersteunit=\" / \"\r\n")));
    // A value without surrounding blanks is written bare, even when it holds a non-8-bit
    // character.
    QVERIFY(text.contains(QStringLiteral("ed_sep_pa=\u2192\r\n")));
    // The autosave section comes last: N=0 and A=1 stand for the checked "always" entry.
    QVERIFY(text.endsWith(QStringLiteral("[AS]\r\nN=0\r\nA=1\r\n")));

    // Moves away in every control, and also in category and view, so that the load has to restore
    // or reset each of them.
    changeEverything(w, 2);
    choose(p.cb_kategorie, QStringLiteral("Temperature (Kelvin, K)"));
    choose(p.cb_anzeige, QStringLiteral("Table with all Units"));
    const Snapshot other = Snapshot::of(w);
    // Guards that the second state really differs before the load is compared with the first.
    QVERIFY(other.separator == '.' && other.precision == 4 && other.pos != saved.pos);

    w.nextFileName = w.path(QStringLiteral("mine.qcf"));
    // The open dialog gets the same file back.
    p.m_konfig_open->trigger();
    const Snapshot loaded = Snapshot::of(w);
    QCOMPARE(loaded.insmemo, saved.insmemo);
    QCOMPARE(loaded.festhalten, saved.festhalten);
    QCOMPARE(loaded.widths, saved.widths);
    QCOMPARE(loaded.ed_sep, QStringLiteral("  "));
    QCOMPARE(loaded.ed_sep_pa, QStringLiteral("\u2192"));
    QCOMPARE(loaded.ed_ersteunit, QStringLiteral(" / "));
    QCOMPARE(loaded.cb_stellen, saved.cb_stellen);
    QCOMPARE(loaded.cb_fixed, saved.cb_fixed);
    QVERIFY(loaded.rb_fixed && loaded.rb_einh && loaded.rb_dcomma && loaded.cb_autopref && !loaded.cb_bruch);
    QCOMPARE(loaded.precision, 10);
    QCOMPARE(loaded.digits, 2);
    QCOMPARE(loaded.separator, ',');
    QCOMPARE(loaded.size, saved.size);
    QCOMPARE(loaded.pos, saved.pos);
    QVERIFY(!loaded.nie && loaded.alles);
    // Only the first radio button of each group stays checked.
    QVERIFY(!w.options->rb_general->isChecked() && !w.options->rb_exponent->isChecked());
    QVERIFY(!w.options->rb_abk->isChecked() && !w.options->rb_dpunkt->isChecked());

    // The window starts again on the first category and view, computed with the loaded options.
    QCOMPARE(p.cb_kategorie->currentText(), QStringLiteral("Length (Metre, m)"));
    QCOMPARE(p.cb_anzeige->currentText(), QStringLiteral("Compare two Units"));
    QCOMPARE(p.seiten->currentWidget(), p.t_einzel);
    chooseUnit(p.te_einheit1, QStringLiteral("Metre (m)"));
    chooseUnit(p.te_einheit2, QStringLiteral("Kilometre (km)"));
    // 1234.5 m is 1.2345 km, and the loaded fixed format with 2 decimals and a comma shows it as
    // 1,23.
    p.te_wert1->setText(QStringLiteral("1234.5"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("1,23")); // fixed format, 2 decimals, comma
    QVERIFY(w.messages.errors.empty());
}

// Checks the window's two persistent configuration file dialogs: their mode, suffix, filter and
// labels in English, then retranslated in German.
void KonfigurationTest::fileDialogsInBothLanguages() {
    Windows w;
    Tprog &p = *w.prog;
    // No nextFileName is set, so each dialog runs and is cancelled. The fixture records the last
    // dialog and counts the runs.
    p.m_konfig_save->trigger();
    QFileDialog *save = w.lastFileDialog;
    QCOMPARE(save, p.sd_konfig);
    p.m_konfig_open->trigger();
    QFileDialog *open = w.lastFileDialog;
    QCOMPARE(open, p.od_konfig);
    QCOMPARE(w.fileDialogRuns, 2);
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    for (QFileDialog *d : {save, open}) {
        QCOMPARE(d->defaultSuffix(), QStringLiteral("qcf"));
        QCOMPARE(d->nameFilters(), QStringList{QStringLiteral("Quantora Configuration (*.qcf)")});
        // The open dialog does not insist that the file exists.
        QCOMPARE(d->fileMode(), QFileDialog::AnyFile);
    }
    QCOMPARE(save->labelText(QFileDialog::Accept), QStringLiteral("Save"));
    QCOMPARE(open->windowTitle(), QStringLiteral("Load Configuration"));
    // Switching to German retranslates dialogs that already exist.
    p.Deutsch1->trigger();
    for (QFileDialog *d : {save, open}) {
        QCOMPARE(d->nameFilters(), QStringList{QStringLiteral("Quantora Konfiguration (*.qcf)")});
        QCOMPARE(d->labelText(QFileDialog::Reject), QStringLiteral("Abbrechen"));
    }
    QCOMPARE(save->windowTitle(), QStringLiteral("Konfiguration speichern"));
    QCOMPARE(open->labelText(QFileDialog::Accept), QStringLiteral("Öffnen"));
    p.m_konfig_open->trigger();
    QCOMPARE(w.lastFileDialog, open); // made once, reused
}

// Checks that a save or load cancelled in the dialog leaves both the disk and the window
// unchanged.
void KonfigurationTest::cancelledDialogsDoNothing() {
    Windows w;
    Tprog &p = *w.prog;
    choose(p.cb_kategorie, QStringLiteral("Temperature (Kelvin, K)"));
    p.m_konfig_save->trigger(); // nextFileName is empty: cancelled
    p.m_konfig_open->trigger();
    // No .qcf file was written into the case's folder.
    QCOMPARE(QDir(w.dir.path()).entryList({QStringLiteral("*.qcf")}, QDir::Files), QStringList{});
    // A cancelled load does not reset the window either.
    QCOMPARE(p.cb_kategorie->currentText(), QStringLiteral("Temperature (Kelvin, K)"));
}

// Checks that saving into an existing file rewrites only its own keys, keeps foreign lines, and
// never duplicates a key or section.
void KonfigurationTest::savingKeepsForeignContentAndOneLinePerKey() {
    Windows w;
    Tprog &p = *w.prog;
    const QString file = w.path(QStringLiteral("shared.qcf"));
    // The file holds a comment line, a foreign section, and an upper-case section with a
    // blank-padded key whose value is quoted and followed by a blank.
    writeBytes(
        file, "; notes of another program\r\n[Foreign]\r\nkeep=yes\r\n[OPED]\r\nED_SEP = \"x\" \r\nmine=1\r\n"
              "[oprb]\r\nrb_fixed=1\r\n");

    // Loading the foreign file first: keys are found without regard to case and blanks.
    w.nextFileName = file;
    p.m_konfig_open->trigger();
    // "ED_SEP = \"x\" " reads as x: the key matches regardless of case, blanks around it are
    // trimmed and the quotes are removed.
    QCOMPARE(w.options->ed_sep->text(), QStringLiteral("x"));
    QVERIFY(w.options->rb_fixed->isChecked());

    w.options->ed_sep->setText(QStringLiteral("\xB7")); // a Windows-1252 character
    // Saves twice, so any key appended instead of replaced would show up as a duplicate.
    for (int i = 0; i < 2; ++i) {
        w.nextFileName = file;
        p.m_konfig_save->trigger();
    }
    QVERIFY(w.messages.errors.empty());
    const QByteArray bytes = bytesOf(file);
    QVERIFY(!bytes.startsWith("\xFF\xFE")); // stays 8-bit
    // The foreign lines survive byte for byte. ed_sep is replaced in place inside the existing
    // [OPED] section, under the lower-case key and as the single byte B7.
    QVERIFY(bytes.contains(
        "; notes of another program\r\n[Foreign]\r\nkeep=yes\r\n[OPED]\r\ned_sep=\xB7\r\nmine=1\r\n"));
    const QString text = DecodeText(bytes);
    // Each listed key occurs once after the two saves. The leading newline makes "\nA=" match only
    // a line that starts with A=, not the end of another key.
    for (const char *key :
         {"\ncb_insmemo=", "\nCOL=", "\ned_sep_pa=", "\nrb_dpunkt=", "\ncb_general=", "\nPO=", "\nA="})
        QCOMPARE(text.count(QString::fromLatin1(key), Qt::CaseInsensitive), 1);
    // The existing lower-case [oprb] header is reused rather than joined by a second [OPRB].
    QCOMPARE(text.count(QStringLiteral("[OPED]"), Qt::CaseInsensitive), 1);
    QCOMPARE(text.count(QStringLiteral("[OPRB]"), Qt::CaseInsensitive), 1);
}

// Each row gives a file name relative to the case's folder, whether writes are made to fail, and
// the expected start of the error message.
void KonfigurationTest::unwritableLocation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("failWrites");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder missing") << QStringLiteral("nowhere/a.qcf") << false
                                    << QStringLiteral("Cannot create file \"");
    QTest::newRow("folder is a file")
        << QStringLiteral("plain.txt/a.qcf") << false << QStringLiteral("Cannot create file \"");
    QTest::newRow("name is a folder")
        << QStringLiteral("Units") << false << QStringLiteral("Cannot create file \"");
    QTest::newRow("write breaks off")
        << QStringLiteral("old.qcf") << true << QStringLiteral("Unable to write to ");
}

// Checks that each failing save reports exactly one error, leaves the existing files untouched and
// leaves no new file behind.
void KonfigurationTest::unwritableLocation() {
    QFETCH(QString, name);
    QFETCH(bool, failWrites);
    QFETCH(QString, message);
    Windows w;
    // Units becomes a folder and plain.txt a file, so the rows can aim at a folder or through a
    // file.
    QDir(w.dir.path()).mkpath(QStringLiteral("Units"));
    writeBytes(w.path(QStringLiteral("plain.txt")), "text");
    const QByteArray old = "[SP]\r\nPF=0\r\n[Foreign]\r\nkeep=1\r\n";
    writeBytes(w.path(QStringLiteral("old.qcf")), old);

    // Write failure is switched on only around the save and off again before the checks read
    // files.
    SimulateWriteFailureForTesting(failWrites);
    w.nextFileName = w.path(name);
    w.prog->m_konfig_save->trigger();
    SimulateWriteFailureForTesting(false);

    // Exactly one error, whatever the cause.
    QCOMPARE(w.messages.errors.size(), std::size_t{1});
    // The message prefix is followed directly by the full target path.
    QVERIFY2(lastError(w).startsWith(message + w.path(name)), qPrintable(lastError(w)));
    // old.qcf is unchanged even in the row whose write breaks off on that very file.
    QCOMPARE(bytesOf(w.path(QStringLiteral("old.qcf"))), old);
    // plain.txt and old.qcf are then the only two files. Units is a folder, which QDir::Files does
    // not count.
    QCOMPARE(bytesOf(w.path(QStringLiteral("plain.txt"))), QByteArray("text"));
    // Nothing half-written stays behind.
    QCOMPARE(QDir(w.dir.path()).entryList(QDir::Files).size(), 2);
}

// The rows vary the autosave entry (always or never) and the way of closing (window close box or
// the Beenden menu item). Only "always" with the close box is expected to write Auto.qcf.
void KonfigurationTest::autosaveOnClosing_data() {
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("written");
    QTest::newRow("Immer, close box") << true << true << true;
    QTest::newRow("Immer, Beenden") << true << false << false;
    QTest::newRow("Nie, close box") << false << true << false;
}

void KonfigurationTest::autosaveOnClosing() {
    QFETCH(bool, always);
    QFETCH(bool, closeBox);
    QFETCH(bool, written);
    Windows w;
    Tprog &p = *w.prog;
    p.show();
    (always ? p.m_konfig_autosave_alles : p.m_konfig_autosave_nie)->trigger();
    // The two autosave entries exclude each other.
    QCOMPARE(p.m_konfig_autosave_alles->isChecked(), always);
    QCOMPARE(p.m_konfig_autosave_nie->isChecked(), !always);
    // A marker that makes the autosaved file recognisable.
    w.options->cb_autopref->setChecked(true);
    if (closeBox)
        p.close();
    else
        p.m_close->trigger();
    // Auto.qcf in the case's folder is the file the autosave writes.
    const QString autoQcf = w.path(QStringLiteral("Auto.qcf"));
    QCOMPARE(QFileInfo::exists(autoQcf), written);
    if (written) {
        // Both reads default to false, so a missing key fails the check.
        const ProfileFile f(autoQcf);
        QVERIFY(f.ReadBool(QStringLiteral("OPCH"), QStringLiteral("cb_autopref"), false));
        QVERIFY(f.ReadBool(QStringLiteral("AS"), QStringLiteral("A"), false));
    }
}

// Checks that a start configuration with PF=1 is read at the first show but maximises the window
// only once it is first activated, and that later shows do not read it again.
void KonfigurationTest::startConfigurationMaximisesAtFirstActivation() {
    Windows w;
    Tprog &p = *w.prog;
    // PF=1 marks a maximised window. PB=300 is a size key that must be skipped.
    writeBytes(w.path(QStringLiteral("Auto.qcf")),
               "[OPRB]\r\nrb_fixed=1\r\n[OPCB]\r\ncb_fixed=10\r\ncb_stellen=2\r\n[SP]\r\nPF=1\r\nPB=300\r\n");
    const QSize before = p.size();
    p.show(); // the first showing loads the start configuration
    QCOMPARE(w.options->FormatPrecision, 10);
    QCOMPARE(w.options->FormatDigits, 2);
    // Tag is 0 here and becomes 1 after the first activation, as the later assertions show.
    QCOMPARE(p.Tag, 0);
    QVERIFY(!p.isMaximized());
    QCOMPARE(p.size(), before); // with PF set, the size keys are not read

    p.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&p));
    // Polls, because the maximising follows the activation through the event loop.
    QTRY_VERIFY(p.isMaximized());
    QCOMPARE(p.Tag, 1);

    // A later showing loads nothing again.
    w.options->cb_fixed->setEditText(QStringLiteral("5"));
    p.hide();
    p.show();
    QCOMPARE(w.options->cb_fixed->currentText(), QStringLiteral("5"));
}

// Checks that loading a configuration from the menu maximises the window at once and that a later
// file with PF=0 restores a normal size and position.
void KonfigurationTest::maximisedFromTheMenuAtOnce() {
    Windows w;
    Tprog &p = *w.prog;
    p.show();
    // Without Auto.qcf the first show loads nothing, and Tag is already 1.
    QVERIFY(!QFileInfo::exists(w.path(QStringLiteral("Auto.qcf"))));
    QCOMPARE(p.Tag, 1);
    writeBytes(w.path(QStringLiteral("max.qcf")), "[SP]\r\nPF=1\r\n");
    w.nextFileName = w.path(QStringLiteral("max.qcf"));
    // A menu load with PF=1 maximises immediately, with no activation needed, and leaves Tag
    // unchanged.
    p.m_konfig_open->trigger();
    QVERIFY(p.isMaximized());
    QCOMPARE(p.Tag, 1);

    // A file that records a normal window brings it back from the maximised state.
    p.m_konfig_alsstart->trigger();
    const QSize least = p.minimumSizeHint();
    // As the assertions show, PB is the width, PH the height below the menu bar, PT the top edge
    // and PL the left edge.
    writeBytes(w.path(QStringLiteral("normal.qcf")),
               QStringLiteral("[SP]\r\nPF=0\r\nPB=%1\r\nPH=%2\r\nPT=10\r\nPL=20\r\n")
                   .arg(least.width() + 3)
                   .arg(least.height() + 7)
                   .toLatin1());
    w.nextFileName = w.path(QStringLiteral("normal.qcf"));
    p.m_konfig_open->trigger();
    QVERIFY(!p.isMaximized());
    QCOMPARE(p.width(), least.width() + 3);
    // PH excludes the menu bar, so the menu bar's hinted height is subtracted from the window
    // height.
    QCOMPARE(p.height() - p.menuBar()->sizeHint().height(), least.height() + 7);
    QCOMPARE(p.pos(), QPoint(20, 10));
    // Auto.qcf was written by the "as start" action while the window was maximised, so it records
    // PF=1.
    QVERIFY(ProfileFile(w.path(QStringLiteral("Auto.qcf")))
                .ReadBool(QStringLiteral("SP"), QStringLiteral("PF"), false));
}

// Checks how a loaded size and position are matched against the primary screen's size.
void KonfigurationTest::windowBoundsOfTheScreen() {
    Windows w;
    Tprog &p = *w.prog;
    p.show();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    p.resize(500, 400);
    p.move(50, 60);
    const QSize size = p.size();
    // PB is one pixel wider than the screen, PH exactly the screen height, PT negative and PL
    // beyond the right edge.
    const QByteArray file = QStringLiteral("[SP]\r\nPB=%1\r\nPH=%2\r\nPT=-15\r\nPL=%3\r\n")
                                .arg(screen.width() + 1)
                                .arg(screen.height())
                                .arg(screen.width() + 5)
                                .toLatin1();
    writeBytes(w.path(QStringLiteral("bounds.qcf")), file);
    w.nextFileName = w.path(QStringLiteral("bounds.qcf"));
    p.m_konfig_open->trigger();
    QCOMPARE(p.width(), size.width()); // wider than the screen: ignored
    QCOMPARE(p.height() - p.menuBar()->sizeHint().height(), screen.height()); // as high as the screen: taken
    QCOMPARE(p.pos(), QPoint(50, -15)); // left edge beyond the screen ignored, negative top taken
}

// Checks that a language switch retranslates the main window, the start window and the open
// dialogs, and swaps the help windows.
void KonfigurationTest::languageSwitchRenamesEveryWindow() {
    Windows w;
    Tprog &p = *w.prog;
    // As the later checks show, the help and report windows made with true are the German ones.
    std::unique_ptr<InfoWindow> help(InfoWindow::helpWindow(true)), helpEn(InfoWindow::helpWindow(false));
    std::unique_ptr<InfoWindow> bug(InfoWindow::reportWindow(true)), bugEn(InfoWindow::reportWindow(false));
    // Hands the four windows to the main window, which shows the one for the current language.
    p.setInfoWindows(help.get(), helpEn.get(), bug.get(), bugEn.get());
    p.show();
    // Opens help, options and user units, so the switch has visible windows to update.
    p.helpClick();
    p.m_einstoptClick();
    p.m_userunits->trigger();
    QVERIFY(helpEn->isVisible() && w.options->isVisible() && w.userunits->isVisible());

    p.Deutsch1->trigger();
    // The start window reports the new language code.
    QCOMPARE(w.start->LanguageCode(), QStringLiteral("de"));
    QVERIFY(p.Deutsch1->isChecked() && !p.Englisch1->isChecked());
    QCOMPARE(p.Label5->text(), QStringLiteral("Kategorie:"));
    QCOMPARE(p.m_close->text(), QStringLiteral("Beenden"));
    QCOMPARE(p.m_konfig_autosave_alles->text(), QStringLiteral("Immer"));
    QCOMPARE(p.cb_kategorie->itemText(0), QStringLiteral("Länge (Meter, m)"));
    QCOMPARE(p.te_vorsatz1->currentText(), QStringLiteral("Kein Präfix"));
    // Only the German software menu is shown.
    QVERIFY(p.m_soft_de->menuAction()->isVisible() && !p.m_soft_en->menuAction()->isVisible());
    // isVisibleTo checks the start window's own children, whether or not the start window itself
    // is shown.
    QVERIFY(w.start->Image1->isVisibleTo(w.start.get()) && !w.start->en1->isVisibleTo(w.start.get()));
    QCOMPARE(w.options->windowTitle(), QStringLiteral("Optionen"));
    QCOMPARE(w.options->rb_fixed->text(), QStringLiteral("Feste Länge"));
    QCOMPARE(w.userunits->windowTitle(), QStringLiteral("Benutzerdefinierte Einheiten"));
    QCOMPARE(w.userunits->Add->text(), QStringLiteral("Einheit hinzufügen"));
    QCOMPARE(w.userunits->cb_kategorie->itemText(0), QStringLiteral("Länge (Meter, m)"));
    QVERIFY(help->isVisible() && !helpEn->isVisible());
    // Report windows that were never opened stay hidden in both languages.
    QVERIFY(!bug->isVisible() && !bugEn->isVisible());

    p.Englisch1->trigger();
    QVERIFY(!p.Deutsch1->isChecked() && p.Englisch1->isChecked());
    QCOMPARE(p.Label5->text(), QStringLiteral("Category:"));
    QCOMPARE(p.te_vorsatz1->currentText(), QStringLiteral("No Prefix"));
    QVERIFY(!w.start->Image1->isVisibleTo(w.start.get()) && w.start->en1->isVisibleTo(w.start.get()));
    QCOMPARE(w.options->windowTitle(), QStringLiteral("Options"));
    QCOMPARE(w.userunits->windowTitle(), QStringLiteral("User-Defined Units"));
    QCOMPARE(w.userunits->cb_kategorie->itemText(0), QStringLiteral("Length (Metre, m)"));
    QVERIFY(!help->isVisible() && helpEn->isVisible());
    // The dialogs stay open through the switch.
    QVERIFY(w.options->isVisible() && w.userunits->isVisible());
}

// Checks that a language switch, even to the current language, resets category, view and values
// while keeping the decimal separator.
void KonfigurationTest::languageSwitchKeepsValuesSensible() {
    // The fixture starts in English with a comma as the decimal separator.
    Windows w(QStringLiteral("en"), ',');
    Tprog &p = *w.prog;
    const QString first1 = p.te_einheit1->currentText(), first2 = p.te_einheit2->currentText();
    const QString firstValue = p.te_wert2->text();
    // The first result uses the comma, or has no decimal part at all.
    QVERIFY(firstValue.contains(u',') || !firstValue.contains(u'.'));

    choose(p.cb_kategorie, QStringLiteral("Temperature (Kelvin, K)"));
    choose(p.cb_anzeige, QStringLiteral("Table with all Units"));
    // German resets the category, the view, the page and input value 1, and gives the same result
    // as at the start.
    p.Deutsch1->trigger();
    QCOMPARE(p.cb_kategorie->currentText(), QStringLiteral("Länge (Meter, m)"));
    QCOMPARE(p.cb_anzeige->currentText(), QStringLiteral("Zwei Einheiten vergleichen"));
    QCOMPARE(p.seiten->currentWidget(), p.t_einzel);
    QCOMPARE(p.te_wert1->text(), QStringLiteral("1"));
    QCOMPARE(p.te_wert2->text(), firstValue); // same units, same options, same value
    QCOMPARE(w.options->DecimalSeparator, ',');

    // The same language again still resets the window.
    choose(p.cb_kategorie, QStringLiteral("Temperatur (Kelvin, K)"));
    p.Deutsch1->trigger();
    QCOMPARE(p.cb_kategorie->currentText(), QStringLiteral("Länge (Meter, m)"));
    // A changed input, so the reset by the next switch can be seen.
    p.te_wert1->setText(QStringLiteral("2"));
    p.Englisch1->trigger();
    QCOMPARE(p.te_einheit1->currentText(), first1);
    QCOMPARE(p.te_einheit2->currentText(), first2);
    QCOMPARE(p.te_wert1->text(), QStringLiteral("1"));
    QCOMPARE(p.te_wert2->text(), firstValue);
    QVERIFY(w.messages.errors.empty());
}

// Checks that a saved user unit of a built-in category converts in both directions in the main
// window without adding a category.
void KonfigurationTest::userUnitConvertsInTheMainWindow() {
    Windows w;
    Tprog &p = *w.prog;
    Tuserunits &u = *w.userunits;
    p.m_userunits->trigger();
    QVERIFY(u.isVisible());
    choose(u.cb_kategorie, QStringLiteral("Length (Metre, m)"));
    u.ed_einheit->setText(QStringLiteral("Smoot"));
    u.ed_abk->setText(QStringLiteral("smoot"));
    u.ed_ordnung->setText(QStringLiteral("Fun"));
    // The factor is typed with a decimal comma.
    u.ed_faktor->setText(QStringLiteral("1,7018"));
    u.AddClick();
    p.te_wert1->setText(QStringLiteral("5")); // the main window is on length: it loads again
    // SpeichernClick returns true when the save succeeds.
    QVERIFY(u.SpeichernClick());
    // The reload reset the input from 5 back to 1.
    QCOMPARE(p.te_wert1->text(), QStringLiteral("1"));

    chooseUnit(p.te_einheit1, QStringLiteral("Metre (m)"));
    chooseUnit(p.te_einheit2, QStringLiteral("Smoot (smoot)"));
    // 3.4036 m divided by the factor 1.7018 gives 2 smoot.
    p.te_wert1->setText(QStringLiteral("3.4036"));
    QCOMPARE(p.te_wert2->text(), QStringLiteral("2"));
    // The other direction: 10 smoot times 1.7018 gives 17.018 m.
    p.te_wert2->setText(QStringLiteral("10"));
    QCOMPARE(p.te_wert1->text(), QStringLiteral("17.018"));
    // The first user units of a built-in category make no new category in either box.
    QCOMPARE(p.cb_kategorie->count(), static_cast<int>(BuiltinDisplayTexts(false).size()));
    // No extra lower-case "length" entry appears in the user-units box either.
    QCOMPARE(u.cb_kategorie->findText(QStringLiteral("length"), Qt::MatchFixedString), -1);
    QVERIFY(w.messages.errors.empty());
}

// Checks that a new user category appears in the main window as soon as it is saved, only once,
// stays last, and survives a language switch.
void KonfigurationTest::newUserCategoryAppearsAtOnce() {
    Windows w;
    Tprog &p = *w.prog;
    Tuserunits &u = *w.userunits;
    p.m_userunits->trigger();
    // The typed text replaces the whole category text. "Wid*gets" gives the key Widgets without
    // the asterisk.
    u.cb_kategorie->lineEdit()->selectAll();
    QTest::keyClicks(u.cb_kategorie->lineEdit(), QStringLiteral("Wid*gets"));
    QCOMPARE(u.UserCategoryKey, QStringLiteral("Widgets"));
    // Gadget has factor 1 and Dozen factor 12.
    const std::pair<const char *, const char *> units[] = {{"Gadget", "1"}, {"Dozen", "12"}};
    for (const auto &[name, factor] : units) {
        u.ed_einheit->setText(QString::fromLatin1(name));
        u.ed_faktor->setText(QString::fromLatin1(factor));
        u.AddClick();
    }
    // The main window shows another category, so the save must add the new one without switching
    // the view.
    choose(p.cb_kategorie, QStringLiteral("Mass (Kilogram, kg)"));
    QVERIFY(u.SpeichernClick());
    QCOMPARE(p.cb_kategorie->itemText(p.cb_kategorie->count() - 1), QStringLiteral("Widgets"));
    QCOMPARE(p.cb_kategorie->currentText(), QStringLiteral("Mass (Kilogram, kg)"));
    // Saving again adds it only once.
    QVERIFY(u.SpeichernClick());
    QCOMPARE(p.cb_kategorie->findText(QStringLiteral("Widgets")), p.cb_kategorie->count() - 1);
    QCOMPARE(p.cb_kategorie->count(), static_cast<int>(BuiltinDisplayTexts(false).size()) + 1);

    choose(p.cb_kategorie, QStringLiteral("Widgets"));
    chooseUnit(p.te_einheit1, QStringLiteral("Gadget"));
    chooseUnit(p.te_einheit2, QStringLiteral("Dozen"));
    p.te_wert1->setText(QStringLiteral("30"));
    // 30 gadgets divided by 12 give 2.5 dozen.
    QCOMPARE(p.te_wert2->text(), QStringLiteral("2.5"));
    // After a language switch it is still there, at the end.
    p.Deutsch1->trigger();
    QCOMPARE(p.cb_kategorie->itemText(p.cb_kategorie->count() - 1), QStringLiteral("Widgets"));
    // In the user-units box the user category comes first, while in the main window's box it comes
    // last.
    QCOMPARE(u.cb_kategorie->itemText(0), QStringLiteral("Widgets"));
    QVERIFY(w.messages.errors.empty());
}

// Checks that saving units of one category leaves the main window's values alone while it shows a
// different category.
void KonfigurationTest::savingAnotherCategoryLeavesTheViewAlone() {
    Windows w;
    Tprog &p = *w.prog;
    Tuserunits &u = *w.userunits;
    choose(p.cb_kategorie, QStringLiteral("Temperature (Kelvin, K)"));
    p.te_wert1->setText(QStringLiteral("5"));
    // The converted temperature, to be compared after the save.
    const QString second = p.te_wert2->text();
    choose(u.cb_kategorie, QStringLiteral("Length (Metre, m)"));
    u.ed_einheit->setText(QStringLiteral("Span"));
    u.ed_faktor->setText(QStringLiteral("0,2286"));
    u.AddClick();
    QVERIFY(u.SpeichernClick());
    QCOMPARE(p.te_wert1->text(), QStringLiteral("5"));
    QCOMPARE(p.te_wert2->text(), second);
}

// QTEST_MAIN creates the QApplication and runs every slot. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(KonfigurationTest)
#include "konfiguration_test.moc"
