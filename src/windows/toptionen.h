#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <functional>

#include "numbers/format.h"
#include "settings/configuration.h"
#include "table_core.h"

namespace quantora {

class Tstart;

// The options dialog. Its controls are the program's settings: other windows read them
// when they need them, and configurations store them by object name.
class Toptionen : public QWidget {
    Q_OBJECT
public:
    explicit Toptionen(Tstart &start, QWidget *parent = nullptr);

    QGroupBox *gb1;
    QRadioButton *rb_general;
    QLabel *Label11;
    QLabel *Label10;
    QComboBox *cb_general;
    QRadioButton *rb_fixed;
    QLabel *Label13;
    QLabel *Label12;
    QComboBox *cb_fixed;
    QRadioButton *rb_exponent;
    QLabel *Label15;
    QLabel *Label14;
    QComboBox *cb_exponent;
    QLabel *Label2;
    QComboBox *cb_stellen;
    QCheckBox *cb_autopref;
    QCheckBox *cb_bruch;

    QGroupBox *gb2;
    QLabel *Label1;
    QLineEdit *ed_sep;
    QLabel *Label3;
    QLineEdit *ed_sep_pe;
    QLabel *Label4;
    QLineEdit *ed_sep_pa;
    QCheckBox *cb_ersteunit;
    QLineEdit *ed_ersteunit;
    QRadioButton *rb_abk;
    QRadioButton *rb_einh;

    QGroupBox *gb3;
    QRadioButton *rb_dsys;
    QRadioButton *rb_dcomma;
    QRadioButton *rb_dpunkt;

    QPushButton *OK;
    QLabel *Label9;
    QLabel *laspenden;

    // Derived settings that number reading and formatting use.
    int FormatPrecision = 6;
    int FormatDigits = 3;
    char DecimalSeparator = '.';
    char SystemDecimalSeparator = '.';

    // The main window's refresh (cb_kategorieChange); set once the main window exists.
    std::function<void()> preview;
    // Opens help for the link label.
    std::function<void()> showHelp;

    void EinheitenWechsel();
    void VorschauRealisieren();
    void cb_generalChange() { EinheitenWechsel(); }
    void cb_fixedChange() { EinheitenWechsel(); }
    void cb_exponentChange() { EinheitenWechsel(); }
    void cb_stellenChange() { EinheitenWechsel(); }
    void rb_generalClick() { EinheitenWechsel(); }
    void rb_fixedClick() { EinheitenWechsel(); }
    void rb_dsysClick();
    void rb_dcommaClick();
    void rb_dpunktClick();
    void OKClick();
    void Sprache();

    // Every control a configuration stores, by control name.
    OptionsState state() const;
    // Sets the controls as a configuration load does: texts and check boxes run no handler,
    // each radio button in clicked (it went from unchecked to checked) runs its click, and
    // the derived values follow the loaded controls. The main window is not refreshed.
    void applyState(const OptionsState &state, const QStringList &clicked);

    FormatOptions formatOptions() const;
    CopyOptions copyOptions() const;
    bool autoPrefix() const { return cb_autopref->isChecked(); }

    // The locale's decimal separator, "." when it has no single-byte one.
    static char LocaleDecimalSeparator();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Tstart &start_;
    void FormCreate();
};

} // namespace quantora
