#pragma once
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <vector>

#include "catalogue/user_units.h"
#include "platform/messages.h"

namespace quantora {

// The user-units dialog: edits the user unit file of one category at a time. Non-modal and
// on top; closing only hides it, so its list survives until the next category change.
class Tuserunits : public QWidget {
    Q_OBJECT
public:
    // Called after every successful save with the key written; newCategory is true when
    // the file did not exist before, so the main window adds the key to its category box.
    using SavedCallback = std::function<void(const QString &key, bool newCategory)>;

    Tuserunits(QString unitsFolder, QString languageCode, MessageBoxes &messages, SavedCallback onSaved = {},
               QWidget *parent = nullptr);

    QGroupBox *gb1;
    QLabel *Label6;
    QComboBox *cb_kategorie;
    QGroupBox *gb2;
    QTreeWidget *list;
    QGroupBox *gb3;
    QLabel *Label1;
    QLineEdit *ed_einheit;
    QLabel *Label2;
    QLineEdit *ed_abk;
    QLabel *Label3;
    QLineEdit *ed_ordnung;
    QRadioButton *rb_fakt;
    QLineEdit *ed_faktor;
    QRadioButton *rb_term;
    QLabel *Label4;
    QLineEdit *ed_term1;
    QLabel *Label5;
    QLineEdit *ed_term2;
    QPushButton *Add;
    QPushButton *Speichern;
    QPushButton *Abbrechen;
    QLabel *Label7;
    QLabel *laspenden;

    bool UnitsSaved = false;
    QString UserCategoryKey;
    int UserSortColumn = 0;
    int UserLastSortColumn = 0;
    bool UserSortDescending = false;

    // Opens the help page; the browser by default.
    std::function<void(const QString &url)> openLink;

    // Refills the category box, reloads its first category and sets every caption.
    void Sprache();
    void Sprache(const QString &languageCode);
    const QString &LanguageCode() const { return languageCode_; }
    const QString &UnitsFolder() const { return unitsFolder_; }

    void cb_kategorieChange();
    void rb_faktClick();
    void AddClick();
    void listSelectItem(QTreeWidgetItem *item);
    void listColumnClick(int column);
    int listCompare(const QTreeWidgetItem *item1, const QTreeWidgetItem *item2) const;
    // False when nothing was written (an unusable category name or a file error, both shown).
    bool SpeichernClick();
    void AbbrechenClick();

    // The rows of the list as the file stores them.
    std::vector<UserUnitLine> Rows() const;

    static QString HelpPageAddress(bool german);
    // The nine characters that cannot be part of a file name are dropped.
    static QString WithoutForbiddenCharacters(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool german() const { return languageCode_ == QLatin1String("de"); }
    void FormCreate();
    void categoryTextEdited(const QString &text);
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void deleteSelectedRows();
    void appendRow(const UserUnitLine &line);
    QString unsavedQuestion() const;
    QString unreadableNote() const;

    QString unitsFolder_;
    QString languageCode_;
    MessageBoxes &messages_;
    SavedCallback onSaved_;
    QString shownCategoryText_;   // box text of the last completed category change
    bool unreadableFile_ = false; // the shown category's file exists but could not be read
    bool quietSelection_ = false;
    bool centred_ = false;
};

} // namespace quantora
