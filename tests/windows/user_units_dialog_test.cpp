#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "../support/test_files.h"
#include "platform/messages.h"
#include "settings/text_codec.h"
#include "windows/user_units_dialog.h"

using namespace quantora;
using quantora::test::readBytes;
using quantora::test::writeBytes;

namespace {

QStringList names(const QTreeWidget *list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

} // namespace

class UserUnitsDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    QString units;
    RecordingMessageBoxes messages;
    std::vector<std::pair<QString, bool>> saved;

    std::unique_ptr<Tuserunits> make(const QString &language = "en") {
        auto d =
            std::make_unique<Tuserunits>(units, language, messages, [this](const QString &key, bool fresh) {
                saved.emplace_back(key, fresh);
            });
        d->show();
        return d;
    }
    // Replaces the box text by typing, one character at a time, as a user does.
    static void typeCategory(Tuserunits &d, const QString &text) {
        d.cb_kategorie->lineEdit()->selectAll();
        QTest::keyClicks(d.cb_kategorie->lineEdit(), text);
    }
    static void addFactorUnit(Tuserunits &d, const QString &name, const QString &abbr,
                              const QString &factor) {
        d.rb_fakt->setChecked(true);
        d.ed_einheit->setText(name);
        d.ed_abk->setText(abbr);
        d.ed_ordnung->setText("Mine");
        d.ed_faktor->setText(factor);
        QTest::mouseClick(d.Add, Qt::LeftButton);
    }
    static void clickHeader(Tuserunits &d, int column) {
        QHeaderView *h = d.list->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    }

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        units = tmp->filePath("Units");
        messages = RecordingMessageBoxes();
        saved.clear();
    }

    void captionsFollowTheLanguage() {
        auto d = make("de");
        QCOMPARE(d->windowTitle(), QString("Benutzerdefinierte Einheiten"));
        QCOMPARE(d->Label6->text(), QString("Kategorie:"));
        QCOMPARE(d->list->headerItem()->text(1), QString("Abkürzung"));
        QCOMPARE(d->Add->text(), QString("Einheit hinzufügen"));
        QCOMPARE(d->Label5->text(), QString("1 -> Einheit:"));
        QCOMPARE(d->cb_kategorie->currentText(), QString("Länge (Meter, m)"));
        QVERIFY(d->rb_fakt->isChecked());
        QVERIFY(d->ed_faktor->isEnabled());
        QVERIFY(!d->ed_term1->isEnabled() && !d->Label4->isEnabled());

        d->Sprache("en");
        QCOMPARE(d->windowTitle(), QString("User-Defined Units"));
        QCOMPARE(d->gb1->title(),
                 QString("Choose an existing Category or type in a Name for a new Category:"));
        QCOMPARE(d->list->headerItem()->text(2), QString("System"));
        QCOMPARE(d->Speichern->text(), QString("Save Category"));
        QCOMPARE(d->Abbrechen->text(), QString("Cancel"));
        QCOMPARE(d->rb_fakt->text(), QString("Factor:"));
        QCOMPARE(d->cb_kategorie->currentText(), QString("Length (Metre, m)"));
        QCOMPARE(d->cb_kategorie->count(), 33);
    }

    void userCategoriesComeFirstAndLoad() {
        writeBytes(units + "/MyUnits.txt", "\xEF\xBB\xBFInch2\tin2\tMine\t0,0508\r\nbroken line\r\n");
        writeBytes(units + "/Length.txt", "\xEF\xBB\xBF");
        writeBytes(units + "/Notes.doc", "x");
        auto d = make();
        QCOMPARE(d->cb_kategorie->count(), 34);
        QCOMPARE(d->cb_kategorie->itemText(0), QString("MyUnits"));
        QCOMPARE(d->cb_kategorie->itemText(1), QString("Length (Metre, m)"));
        QCOMPARE(d->UserCategoryKey, QString("MyUnits"));
        QCOMPARE(names(d->list), QStringList{"Inch2"});
        QCOMPARE(d->list->topLevelItem(0)->text(3), QString("0,0508"));
        QVERIFY(d->UnitsSaved);
    }

    void typingANewNameAndSaving() {
        auto d = make();
        typeCategory(*d, "New*Cat?");
        QCOMPARE(d->cb_kategorie->currentText(), QString("NewCat"));
        QCOMPARE(d->UserCategoryKey, QString("NewCat"));
        QCOMPARE(d->list->topLevelItemCount(), 0);

        addFactorUnit(*d, "Milli", "mi", "2,5E-3");
        QVERIFY(!d->UnitsSaved);
        QVERIFY(messages.questions.empty());
        QTest::mouseClick(d->Speichern, Qt::LeftButton);
        QVERIFY(messages.errors.empty());
        QVERIFY(d->UnitsSaved);
        QCOMPARE(readBytes(units + "/NewCat.txt"),
                 QByteArray("\xEF\xBB\xBFMilli\tmi\tMine\t2,5*10^(-3)\r\n"));
        QCOMPARE(d->cb_kategorie->itemText(d->cb_kategorie->count() - 1), QString("NewCat"));
        QCOMPARE(saved, (std::vector<std::pair<QString, bool>>{{"NewCat", true}}));

        // A second save finds the file: no second item, and the main window hears no news.
        QTest::mouseClick(d->Speichern, Qt::LeftButton);
        QCOMPARE(d->cb_kategorie->count(), 34);
        QCOMPARE(saved.back(), (std::pair<QString, bool>{"NewCat", false}));
    }

    void forbiddenCharactersHaveNoEffect() {
        auto d = make();
        typeCategory(*d, "Ab");
        addFactorUnit(*d, "u", "", "2");
        // Only forbidden characters: no change, so no question either.
        QTest::keyClicks(d->cb_kategorie->lineEdit(), "*?");
        QCOMPARE(d->cb_kategorie->currentText(), QString("Ab"));
        QVERIFY(messages.questions.empty());
        QVERIFY(!d->UnitsSaved);

        // A paste loses them too.
        d->UnitsSaved = true;
        QApplication::clipboard()->setText("../x:y|z");
        d->cb_kategorie->lineEdit()->selectAll();
        d->cb_kategorie->lineEdit()->paste();
        if (QApplication::clipboard()->text() != "../x:y|z") QSKIP("no clipboard on this platform");
        QCOMPARE(d->cb_kategorie->currentText(), QString("..xyz"));
        QCOMPARE(d->UserCategoryKey, QString("..xyz"));
    }

    void unusableCategoryNameIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("dots typed") << ".." << true << "must not start with";
        QTest::newRow("slashes typed lose the slash") << "../evil" << true << "must not start with";
        QTest::newRow("empty box") << "" << true << "is empty";
        QTest::newRow("parent folder as key") << "../evil" << false << "must not contain";
        QTest::newRow("colon as key") << "a:b" << false << "must not contain";
    }
    void unusableCategoryNameIsRefused() {
        QFETCH(QString, name);
        QFETCH(bool, typed);
        QFETCH(QString, reason);
        auto d = make();
        if (typed) {
            typeCategory(*d, name.isEmpty() ? "x" : name);
            if (name.isEmpty()) QTest::keyClick(d->cb_kategorie->lineEdit(), Qt::Key_Backspace);
        }
        addFactorUnit(*d, "u", "", "2");
        if (!typed) d->UserCategoryKey = name;
        QVERIFY(!d->SpeichernClick());
        QCOMPARE(messages.errors.size(), size_t(1));
        const QString error = QString::fromStdString(messages.errors[0]);
        QVERIFY2(error.startsWith("The Category \"") && error.contains(reason), qPrintable(error));
        QVERIFY(!d->UnitsSaved);
        QVERIFY(QDir(units).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(tmp->path()).entryList(QDir::Files).isEmpty());
        QVERIFY(saved.empty());
    }

    void unsavedQuestionOnCategoryChange_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void unsavedQuestionOnCategoryChange() {
        QFETCH(bool, answer);
        messages.answer = answer;
        auto d = make("de");
        typeCategory(*d, "First");
        addFactorUnit(*d, "u", "", "2");
        QTest::keyClicks(d->cb_kategorie->lineEdit(), "2x");
        QCOMPARE(messages.questions.size(), size_t(1));
        QCOMPARE(QString::fromStdString(messages.questions[0]),
                 QString("Die Einheiten der gewählten Kategorie wurde nicht gespeichert. Soll sie nun "
                         "gespeichert werden?"));
        QCOMPARE(QFile::exists(units + "/First.txt"), answer);
        QCOMPARE(d->UserCategoryKey, QString("First2x"));
        QCOMPARE(d->list->topLevelItemCount(), 0);
        QVERIFY(d->UnitsSaved);
    }

    void failedSaveOnCategoryChangeKeepsTheRows() {
        auto d = make();
        typeCategory(*d, "Keep");
        addFactorUnit(*d, "u", "", "2");
        SimulateWriteFailureForTesting(true);
        QTest::keyClicks(d->cb_kategorie->lineEdit(), "x");
        SimulateWriteFailureForTesting(false);
        QCOMPARE(messages.errors.size(), size_t(1));
        QVERIFY(QString::fromStdString(messages.errors[0]).startsWith("Unable to write to "));
        QCOMPARE(d->cb_kategorie->currentText(), QString("Keep"));
        QCOMPARE(d->UserCategoryKey, QString("Keep"));
        QCOMPARE(names(d->list), QStringList{"u"});
        QVERIFY(!d->UnitsSaved);
    }

    void sortingOrdersTheListAndTheFile() {
        auto d = make();
        typeCategory(*d, "Sorted");
        addFactorUnit(*d, "beta", "z", "2");
        addFactorUnit(*d, "Alpha", "y", "3");
        addFactorUnit(*d, "gamma", "x", "4");
        QVERIFY(d->SpeichernClick());

        clickHeader(*d, 0); // the sort state starts on the name column: first click descends
        QCOMPARE(names(d->list), (QStringList{"gamma", "beta", "Alpha"}));
        QVERIFY(!d->UnitsSaved);
        clickHeader(*d, 0);
        QCOMPARE(names(d->list), (QStringList{"Alpha", "beta", "gamma"}));
        clickHeader(*d, 1); // another column starts ascending
        QCOMPARE(names(d->list), (QStringList{"gamma", "Alpha", "beta"}));

        QVERIFY(d->SpeichernClick());
        QCOMPARE(readBytes(units + "/Sorted.txt"),
                 QByteArray("\xEF\xBB\xBFgamma\tx\tMine\t4\r\nAlpha\ty\tMine\t3\r\nbeta\tz\tMine\t2\r\n"));
    }

    void selectingARowFillsTheEntryBoxes() {
        writeBytes(units + "/Rows.txt", "\xEF\xBB\xBF"
                                        "Cel\t\xC2\xB0"
                                        "C\tTemp\tx+273,15&x-273,15\r\nOdd\to\t\ta&b&c\r\n");
        auto d = make();
        d->list->topLevelItem(0)->setSelected(true);
        QVERIFY(d->rb_term->isChecked());
        QVERIFY(d->ed_term1->isEnabled() && !d->ed_faktor->isEnabled());
        QCOMPARE(d->ed_einheit->text(), QString("Cel"));
        QCOMPARE(d->ed_abk->text(), QString("°C"));
        QCOMPARE(d->ed_ordnung->text(), QString("Temp"));
        QCOMPARE(d->ed_term1->text(), QString("x+273,15"));
        QCOMPARE(d->ed_term2->text(), QString("x-273,15"));
        QCOMPARE(d->ed_faktor->text(), QString());

        d->list->clearSelection();
        d->list->topLevelItem(1)->setSelected(true);
        QVERIFY(d->rb_fakt->isChecked());
        QCOMPARE(d->ed_faktor->text(), QString("a&b&c"));
        QCOMPARE(d->ed_term1->text(), QString());
    }

    void invalidFactorAndTermAreReported() {
        auto d = make();
        typeCategory(*d, "Bad");
        addFactorUnit(*d, "u", "", "2+*");
        QCOMPARE(messages.errors.size(), size_t(1));
        QCOMPARE(QString::fromStdString(messages.errors[0]),
                 "You have entered the following incorrect Factor:\r\n\"2+*\"\r\n"
                 "Please enter a new Factor. Help is available on the page:\r\n" +
                     Tuserunits::HelpPageAddress(false));

        d->rb_term->setChecked(true);
        d->ed_term1->setText("x+");
        d->ed_term2->setText("x");
        QTest::mouseClick(d->Add, Qt::LeftButton);
        QCOMPARE(messages.errors.size(), size_t(2));
        QCOMPARE(QString::fromStdString(messages.errors[1]),
                 "You have entered the following incorrect Term:\r\n\"x+\" and \"x\"\r\n"
                 "Please enter a new Term. Help is available on the page:\r\n" +
                     Tuserunits::HelpPageAddress(false));
        QCOMPARE(d->list->topLevelItemCount(), 0);
        QVERIFY(d->UnitsSaved);
        QCOMPARE(d->ed_term1->text(), QString("x+"));

        d->ed_term1->setText("x*2");
        d->ed_term2->setText("x/2");
        QTest::mouseClick(d->Add, Qt::LeftButton);
        QCOMPARE(d->list->topLevelItem(0)->text(3), QString("x*2&x/2"));
    }

    void fieldBreakersInNamesBecomeBlanks() {
        auto d = make();
        typeCategory(*d, "Tabs");
        addFactorUnit(*d, "a\tb", "c\td", "2");
        QVERIFY(d->SpeichernClick());
        QCOMPARE(readBytes(units + "/Tabs.txt"), QByteArray("\xEF\xBB\xBF"
                                                            "a b\tc d\tMine\t2\r\n"));
    }

    void ctrlAAndDeleteRemoveRows() {
        auto d = make();
        typeCategory(*d, "Del");
        for (const char *n : {"a", "b", "c"})
            addFactorUnit(*d, n, "", "2");
        QVERIFY(d->SpeichernClick());
        d->list->setFocus();
        QTest::keyClick(d->list, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(d->list->selectedItems().size(), 3);
        QCOMPARE(d->ed_einheit->text(), QString("c"));
        QTest::keyClick(d->list, Qt::Key_Delete);
        QCOMPARE(d->list->topLevelItemCount(), 0);
        QVERIFY(!d->UnitsSaved);
    }

    void unreadableFileLeavesTheListEmptyButTakesTheKey() {
        writeBytes(units + "/Seven.txt", "+/v8-\x80");
        auto d = make();
        QCOMPARE(messages.errors.size(), size_t(1));
        QCOMPARE(messages.errors[0].substr(0, 14), std::string("Invalid UTF7\r\n"));
        QCOMPARE(d->UserCategoryKey, QString("Seven"));
        QCOMPARE(d->list->topLevelItemCount(), 0);
    }

    // Malformed UTF-8 reads as nothing: the dialog says so, and a save keeps the old bytes.
    void malformedFileIsNeverLostBySaving() {
        const QByteArray original("\xEF\xBB\xBFRod\tr\tMine\t5\r\nSmile \xF0\x9F\x98\x80\t\t\t1\r\n");
        writeBytes(units + "/Mine.txt", original);
        auto d = make();
        QCOMPARE(messages.errors.size(), size_t(1));
        QVERIFY(QString::fromStdString(messages.errors[0]).contains("is not valid UTF-8"));
        QVERIFY(QString::fromStdString(messages.errors[0]).contains(".bak"));
        QCOMPARE(d->list->topLevelItemCount(), 0);
        addFactorUnit(*d, "Chain", "ch", "20,1168");
        QTest::mouseClick(d->Speichern, Qt::LeftButton);
        QCOMPARE(messages.errors.size(), size_t(1));
        QCOMPARE(readBytes(units + "/Mine.txt.bak"), original);
        QCOMPARE(readBytes(units + "/Mine.txt"), QByteArray("\xEF\xBB\xBF"
                                                            "Chain\tch\tMine\t20,1168\r\n"));
        // Once saved, the file reads again and a second save makes no second copy.
        QFile::remove(units + "/Mine.txt.bak");
        QTest::mouseClick(d->Speichern, Qt::LeftButton);
        QVERIFY(!QFile::exists(units + "/Mine.txt.bak"));
    }

    void closingWithUnsavedRows_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("failWrite");
        QTest::addColumn<bool>("visibleAfter");
        QTest::addColumn<bool>("fileAfter");
        QTest::newRow("no discards") << false << false << false << false;
        QTest::newRow("yes saves") << true << false << false << true;
        QTest::newRow("yes but the save fails") << true << true << true << false;
    }
    void closingWithUnsavedRows() {
        QFETCH(bool, answer);
        QFETCH(bool, failWrite);
        QFETCH(bool, visibleAfter);
        QFETCH(bool, fileAfter);
        messages.answer = answer;
        auto d = make();
        typeCategory(*d, "Closing");
        addFactorUnit(*d, "u", "", "2");
        SimulateWriteFailureForTesting(failWrite);
        QTest::mouseClick(d->Abbrechen, Qt::LeftButton);
        SimulateWriteFailureForTesting(false);
        QCOMPARE(messages.questions.size(), size_t(1));
        QCOMPARE(d->isVisible(), visibleAfter);
        QCOMPARE(QFile::exists(units + "/Closing.txt"), fileAfter);
        QCOMPARE(d->UnitsSaved, !failWrite);
        // Hiding keeps the rows.
        QCOMPARE(names(d->list), QStringList{"u"});
        d->show();
        d->close();
        QCOMPARE(messages.questions.size(), size_t(failWrite ? 2 : 1));
    }
};

QTEST_MAIN(UserUnitsDialogTest)
#include "user_units_dialog_test.moc"
