#pragma once
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "catalogue/catalogue.h"
#include "settings/configuration.h"
#include "table_core.h"
#include "unit_list_view.h"
#include "unit_table_model.h"

class QFileDialog;

namespace quantora {

class Clipboard;
class InfoWindow;
class MessageBoxes;
class Toptionen;
class Tstart;
class Tuserunits;

// The main window. Member names follow the form model; each handler does what its
// name says in the order the program's behaviour requires.
class Tprog : public QMainWindow {
    Q_OBJECT
public:
    Tprog(Tstart &start, Toptionen &options, MessageBoxes &messages, Clipboard &clipboard,
          const QString &unitsFolder, const QString &programFolder, QWidget *parent = nullptr);

    // Program state
    bool Updating = false;
    int Tag = 1; // 0: maximise at the next activation
    int linkTicks = 0;
    int SortColumn = 0;
    int LastSortColumn = 0;
    bool SortDescending = false;
    QString NoPrefixText;
    Catalogue catalogue; // UnitRows, FilterActive, FilterTerms
    std::vector<TUnitRow> &UnitRows() { return catalogue.UnitRows; }

    // Top area
    QGroupBox *gb1;
    QLabel *Label5;
    QComboBox *cb_kategorie;
    QLabel *Label6;
    QComboBox *cb_anzeige;
    QLabel *Label24;
    QLineEdit *ed_filter;
    QLabel *laspenden;
    QGroupBox *gb2;
    QStackedWidget *seiten;
    QWidget *t_einzel;
    QWidget *t_tab;

    // Compare page
    QWidget *Panel3;
    QWidget *Panel4;
    QWidget *Panel5;
    QLabel *Label13;
    QLabel *Label14;
    QLabel *Label15;
    QComboBox *te_einheit1;
    QComboBox *te_einheit2;
    QComboBox *te_einheit3;
    QComboBox *te_vorsatz1;
    QComboBox *te_vorsatz2;
    QComboBox *te_vorsatz3;
    QLineEdit *te_wert1;
    QLineEdit *te_wert2;
    QLineEdit *te_wert3;
    QLabel *te_f1;
    QLabel *te_f2;
    QLabel *te_f3;
    QToolButton *te_copyallein1;
    QToolButton *te_copyallein2;
    QToolButton *te_copyallein3;
    QToolButton *te_copyeinheit1;
    QToolButton *te_copyeinheit2;
    QToolButton *te_copyeinheit3;
    QWidget *Panel6;
    QPlainTextEdit *memo_einzel;
    QCheckBox *cb_insmemo;

    // Table page
    QWidget *Panel2;
    UnitListView *list;
    UnitTableModel *listModel;
    QLabel *aktuell_beschreibung;
    QLabel *aktuell_einh;
    QLabel *aktuell_abk;
    QLabel *aktuell_item;
    QLabel *aktuell_id;
    QLineEdit *ed_list;
    QComboBox *ed_vorsatz;
    QCheckBox *einheit_festhalten;
    QToolButton *tab_copyallein;
    QToolButton *tab_copyeinheit;
    QWidget *Panel8;
    QLabel *Label12;
    QComboBox *vgl_einheit;
    QComboBox *vgl_vorsatz;
    QLineEdit *vgl_wert;
    QLabel *vgl_f;
    QToolButton *vgl_copyallein;
    QToolButton *vgl_copyeinheit;

    // Main menu. Items whose behaviour lives elsewhere (configurations, language switch,
    // user units) are plain actions that the program connects once those parts exist.
    QMenu *Programm1;
    QAction *m_userunits;
    QAction *m_bugreport;
    QAction *m_close;
    QMenu *Einstellungen2;
    QAction *m_einstopt;
    QAction *m_konfig_save;
    QAction *m_konfig_open;
    QAction *m_konfig_alsstart;
    QMenu *m_konfig_autosave;
    QAction *m_konfig_autosave_nie;
    QAction *m_konfig_autosave_alles;
    QMenu *m_einstspr;
    QAction *Deutsch1;
    QAction *Englisch1;
    QMenu *m_soft_de;
    QMenu *m_soft_en;
    QMenu *Hilfe1;
    QMenu *Information1;

    QMenu *PopupMenu1;
    QAction *pop5;
    QAction *pop6;
    QAction *findprefix;
    QAction *delprefix;
    QAction *pop1;
    QAction *pop7;
    QAction *pop2;
    QAction *pop3;
    QAction *pop4;

    QTimer *Timer1;
    // Filter text of the configuration file dialogs, in the toolkit's form.
    QString konfigFilter;
    // The configuration file dialogs; made at their first use.
    QFileDialog *od_konfig = nullptr;
    QFileDialog *sd_konfig = nullptr;
    // Runs a file dialog and gives the chosen name, empty when cancelled; unset, the dialog
    // runs modally. Tests set it, so that no dialog ever waits for a user.
    std::function<QString(QFileDialog &dialog)> runFileDialog;

    // Subsystem 5 windows; the program creates them after this window.
    void setInfoWindows(InfoWindow *hilfe, InfoWindow *hilfe_en, InfoWindow *bugreport_de,
                        InfoWindow *bugreport_en);
    // The user-units dialog, created last of all windows.
    void setUserUnitsDialog(Tuserunits *dialog) { userunits_ = dialog; }
    Tuserunits *userUnitsDialog() const { return userunits_; }

    QString LanguageCode() const;
    bool german() const;
    QString ProgramFolder() const { return programFolder_; }
    QString UserUnitsFolder() const { return catalogue.UserUnitsFolder; }

    // Captions and lists of the current language; ends on the first category and view.
    void sprache();
    // The language of every window: this one, the start window, the options, the user units.
    void sprachealles();
    void Deutsch1Click();
    void Englisch1Click();

    // Configurations. Saving throws FileError and leaves an existing file as it was;
    // loading reports nothing. A caller that is the start window marks the start-up load.
    void KonfigurationSpeichern(QObject *sender, const QString &fileName);
    void KonfigurationLaden(QObject *caller, const QString &fileName);
    void KonfigurationSpeichernDialog();
    void KonfigurationLadenDialog();
    void m_konfig_alsstartClick();
    void m_konfig_autosave_nieClick();
    void m_konfig_autosave_allesClick();
    QString StartConfigurationFile() const;
    // The state a save writes: widgets of this window and of the options dialog.
    ConfigurationValues CurrentConfiguration() const;
    void VorsatzBoxFuellen(QComboBox *box);

    // Category and view switching
    void cb_kategorieChange();
    void widenPopupFor(QComboBox *box, const QStringList &items);
    void openUnitList(QComboBox *box);
    void ComboFuellen(QComboBox *box, const QString &search);
    TUnitRec TEFormelFinden(const QString &text) const;

    // Table view
    void listSelectItem(int row);
    void ed_listChange();
    void ed_vorsatzChange();
    void vgl_einheitChange();
    void vgl_vorsatzChange();
    void vgl_wertChange();
    void listColumnClick(int column);
    void listDragDrop(const QPoint &viewportPos);
    bool listKeyDown(QKeyEvent *event);
    static long double SortValueOf(const QString &text, char decimalSeparator);

    // Compare view
    void TEUmrechnen(int row);
    void te_einheit1Change() { te_einheitChange(1); }
    void te_einheit2Change() { te_einheitChange(2); }
    void te_einheit3Change() { te_einheitChange(3); }
    void te_wert1Change() { te_wertChange(1); }
    void te_wert2Change() { te_wertChange(2); }
    void te_wert3Change() { te_wertChange(3); }
    void te_einheit1Enter(QComboBox *box);
    void te_einheit1KeyDown(QComboBox *box, int key);
    void te_einheit1KeyUp(QComboBox *box);

    // Clipboard
    QString CopyText(const QString &text);
    QString CopyValueWithUnit(const QString &value, const QString &prefix, const QString &abbr,
                              const QString &name);
    void te_copyallein1Click(int row);
    void te_copyeinheit1Click(int row);
    void tab_copyalleinClick();
    void tab_copyeinheitClick();
    void vgl_copyalleinClick();
    void vgl_copyeinheitClick();
    void pop5Click();
    void pop6Click();

    // Prefix commands of the popup menu
    void findprefixClick();
    void delprefixClick();

    // Filtering and hiding
    void ed_filterChange();
    bool PopupMenu1Popup();
    void pop1Click();
    void pop2Click();
    void pop3Click();
    void pop4Click() { cb_kategorieChange(); }
    void pop7Click();

    // Window life cycle and menu
    void Timer1Timer();
    void m_closeClick();
    void m_einstoptClick();
    void m_userunitsClick();
    // The user-units dialog saved the units of key: a new category joins the category box,
    // and the category on screen is loaded again when it is that one.
    void UserUnitsSaved(const QString &key, bool newCategory);
    void m_bugreportClick();
    void helpClick();
    void laspendenClick() { helpClick(); }

    // Rows selected in the list, in list order.
    std::vector<int> selectedRows() const;
    // Selects exactly these rows, as a user's click would (the selection handler runs).
    void selectRows(const std::vector<int> &rows);

    QComboBox *te_einheit(int n) const;
    QComboBox *te_vorsatz(int n) const;
    QLineEdit *te_wert(int n) const;
    QLabel *te_f(int n) const;

    // Runs a handler the way an event does: an error that escapes it reaches the general error box.
    void runGuarded(const std::function<void()> &handler);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Tstart &start_;
    Toptionen &options_;
    MessageBoxes &messages_;
    Clipboard &clipboard_;
    QString programFolder_;
    bool shown_ = false;
    bool selectionQuiet_ = false;
    InfoWindow *hilfe_ = nullptr;
    InfoWindow *hilfeEn_ = nullptr;
    InfoWindow *bugDe_ = nullptr;
    InfoWindow *bugEn_ = nullptr;
    Tuserunits *userunits_ = nullptr;
    bool optionsPlaced_ = false;
    QHash<QObject *, QComboBox *> unitBoxOfView_;

    void buildTopArea(QWidget *central);
    void buildComparePage();
    void buildTablePage();
    void buildMenus();
    void FormCreate();
    void FormShow();
    void FormActivate();

    void te_einheitChange(int n);
    void te_wertChange(int n);
    void listSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void showListMenu(const QPoint &pos);
    void hideRows(HideRule rule);
    // Replaces the rows, keeping the selection and current row by ID, without selection events.
    void replaceRows(std::vector<TableRow> rows);
    void loadCategory(const std::string &key, int mode, std::vector<TableRow> *rows);
    ConversionSettings settings() const;
    FormatOptions format() const;
    char separator() const;
    QString formatValue(long double v) const;
    int currentId() const;
    void setLinkText();
    QFileDialog *konfigDialog(bool save);
    // Filter, title and button texts of the existing file dialogs in the current language.
    void konfigDialogTexts();
    int menuHeight() const;
    void connectUnitBox(QComboBox *box, const std::function<void()> &change);
};

} // namespace quantora
