/*
 * Exercises the Toptionen dialog against a Tstart built on a fresh temporary folder. init builds
 * the objects in dependency order and swaps the dialog's preview hook for a counter. Each test can
 * then check the dialog's stored numbers and also count how many refreshes a change set off.
 * cleanup frees the objects in reverse order. The tests cover the starting state, how edited digit
 * boxes feed FormatPrecision and FormatDigits for the chosen format, and the decimal separator
 * buttons. They also check hiding by OK and the captions after a language switch.
 */
#include <QTest>

#include "toptionen.h"
#include "tstart.h"

using namespace quantora;

class ToptionenTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void initialSettings();
    void digitsFollowTheChosenFormat_data();
    void digitsFollowTheChosenFormat();
    void decimalSeparatorButtons();
    void okOnlyHides();
    void captionsInBothLanguages();

private:
    // Created fresh for each test, and Tstart is given its path, so every test starts from an
    // empty folder.
    QTemporaryDir *dir_ = nullptr;
    Tstart *start_ = nullptr;
    Toptionen *options_ = nullptr;
    // Counts calls of options_->preview, which init points here instead of at a main window.
    int refreshes_ = 0;
};

void ToptionenTest::init() {
    dir_ = new QTemporaryDir;
    start_ = new Tstart(dir_->path());
    // Stopped so that the start window's timer cannot tick while a test runs.
    start_->Timer1->stop();
    options_ = new Toptionen(*start_);
    refreshes_ = 0;
    // Replaces the refresh hook with a counter; tests compare refreshes_ before and after a
    // change.
    options_->preview = [this] { ++refreshes_; };
}

void ToptionenTest::cleanup() {
    // Toptionen was built on *start_, so it goes first, and the folder whose path Tstart was given
    // goes last.
    delete options_;
    delete start_;
    delete dir_;
}

void ToptionenTest::initialSettings() {
    Toptionen &o = *options_;
    QVERIFY(o.rb_general->isChecked());
    QCOMPARE(o.cb_general->currentText(), QStringLiteral("3"));
    QCOMPARE(o.cb_fixed->currentText(), QStringLiteral("18"));
    QCOMPARE(o.cb_exponent->currentText(), QStringLiteral("3"));
    QCOMPARE(o.cb_stellen->currentText(), QStringLiteral("6"));
    QCOMPARE(o.cb_fixed->count(), 19);
    QCOMPARE(o.cb_general->count(), 5);
    QVERIFY(!o.cb_autopref->isChecked());
    QVERIFY(o.cb_bruch->isChecked());
    QCOMPARE(o.ed_sep->text(), QStringLiteral(" "));
    QCOMPARE(o.ed_sep_pe->text(), QStringLiteral("-"));
    QCOMPARE(o.ed_sep_pa->text(), QString());
    QVERIFY(o.cb_ersteunit->isChecked());
    QCOMPARE(o.ed_ersteunit->text(), QStringLiteral("/"));
    QVERIFY(o.rb_abk->isChecked() && !o.rb_einh->isChecked());
    QVERIFY(o.rb_dsys->isChecked());
    // Defaults in the general format: precision 6 comes from cb_stellen's 6 and digits 3 from
    // cb_general's 3.
    QCOMPARE(o.FormatPrecision, 6);
    QCOMPARE(o.FormatDigits, 3);
    QCOMPARE(o.DecimalSeparator, Toptionen::LocaleDecimalSeparator());
    QCOMPARE(o.SystemDecimalSeparator, o.DecimalSeparator);
    const FormatOptions f = o.formatOptions();
    QCOMPARE(f.style, NumberStyle::General);
    QCOMPARE(f.precision, 6);
    QCOMPARE(f.digits, 3);
    QVERIFY(f.fractions);
    // The three groups are independent.
    o.rb_einh->setChecked(true);
    QVERIFY(o.rb_general->isChecked() && o.rb_dsys->isChecked());
    // Checking rb_einh moved no other group and set off no refresh.
    QCOMPARE(refreshes_, 0);
}

// Each row edits one box under one format. Under fixed, cb_fixed sets FormatPrecision and
// cb_stellen sets FormatDigits; under general, cb_stellen sets precision and cb_general sets
// digits. The text 25 lies beyond the listed items and -1 is taken as is. "$A" reads as 10, "abc"
// keeps the old 6, and cb_fixed edited under general changes nothing.
void ToptionenTest::digitsFollowTheChosenFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    QTest::newRow("fixed") << "rb_fixed"
                           << "cb_stellen"
                           << "6" << 18 << 6;
    QTest::newRow("fixed, own box") << "rb_fixed"
                                    << "cb_fixed"
                                    << "12" << 12 << 6;
    QTest::newRow("general") << "rb_general"
                             << "cb_general"
                             << "2" << 6 << 2;
    QTest::newRow("scientific") << "rb_exponent"
                                << "cb_exponent"
                                << "4" << 6 << 4;
    QTest::newRow("beyond the items") << "rb_general"
                                      << "cb_stellen"
                                      << "25" << 25 << 3;
    QTest::newRow("negative") << "rb_general"
                              << "cb_stellen"
                              << "-1" << -1 << 3;
    QTest::newRow("hexadecimal") << "rb_general"
                                 << "cb_stellen"
                                 << "$A" << 10 << 3;
    QTest::newRow("not a number") << "rb_general"
                                  << "cb_stellen"
                                  << "abc" << 6 << 3;
    QTest::newRow("box of another format") << "rb_general"
                                           << "cb_fixed"
                                           << "9" << 6 << 3;
}

void ToptionenTest::digitsFollowTheChosenFormat() {
    QFETCH(QString, format);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, precision);
    QFETCH(int, digits);
    Toptionen &o = *options_;
    auto *rb = o.findChild<QRadioButton *>(format);
    auto *cb = o.findChild<QComboBox *>(box);
    QVERIFY(rb && cb);
    rb->setChecked(true);
    const int before = refreshes_;
    // setEditText alone does not raise textEdited, so the signal a user's typing would send is
    // emitted by hand.
    cb->setEditText(text);
    emit cb->lineEdit()->textEdited(text);
    QCOMPARE(o.FormatPrecision, precision);
    QCOMPARE(o.FormatDigits, digits);
    QCOMPARE(refreshes_, before + 1); // the main window is refreshed in every case
}

void ToptionenTest::decimalSeparatorButtons() {
    Toptionen &o = *options_;
    const char system = o.SystemDecimalSeparator;
    o.rb_dcomma->setChecked(true);
    QCOMPARE(o.DecimalSeparator, ',');
    QCOMPARE(o.formatOptions().decimalSeparator, ',');
    o.rb_dpunkt->setChecked(true);
    QCOMPARE(o.DecimalSeparator, '.');
    o.rb_dsys->setChecked(true);
    QCOMPARE(o.DecimalSeparator, system);
    // One refresh for each of the three button changes.
    QCOMPARE(refreshes_, 3);
    // Back to general after fixed: general's digits return.
    o.rb_fixed->setChecked(true);
    // Fixed shows cb_fixed's 18 and cb_stellen's 6, as in the data rows.
    QCOMPARE(o.FormatPrecision, 18);
    QCOMPARE(o.FormatDigits, 6);
    o.rb_general->setChecked(true);
    QCOMPARE(o.FormatPrecision, 6);
    QCOMPARE(o.FormatDigits, 3);
}

void ToptionenTest::okOnlyHides() {
    Toptionen &o = *options_;
    o.show();
    o.cb_autopref->setChecked(true);
    // OK only hides: the checked box survives and the stay-on-top flag stays set.
    o.OK->click();
    QVERIFY(!o.isVisible());
    o.show();
    QVERIFY(o.cb_autopref->isChecked());
    QVERIFY(o.windowFlags() & Qt::WindowStaysOnTopHint);
}

void ToptionenTest::captionsInBothLanguages() {
    Toptionen &o = *options_;
    QCOMPARE(o.windowTitle(), QStringLiteral("Options"));
    QCOMPARE(o.Label2->text(), QStringLiteral("Each with this Number of Decimal Places:"));
    start_->setLanguageCode(QStringLiteral("de"));
    // Sprache reads the language code from the Tstart the dialog was built on, so the code is set
    // there first.
    o.Sprache();
    QCOMPARE(o.windowTitle(), QStringLiteral("Optionen"));
    QCOMPARE(o.gb3->title(), QStringLiteral("Dezimal Trenner"));
    QCOMPARE(o.cb_autopref->text(), QStringLiteral("Automatisch Präfixe setzen (1000 m -> 1 km)"));
    QCOMPARE(o.Label9->text(), QStringLiteral("Hilfe erhalten Sie auf:"));
}

QTEST_MAIN(ToptionenTest)
#include "toptionen_test.moc"
