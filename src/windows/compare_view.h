#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <string>

#include "unit_box.h"
#include "view_context.h"

namespace quantora {

// One row of the compare view and the factor of the unit it shows.
struct CompareRow {
    QWidget *panel = nullptr;
    QLabel *label = nullptr;
    UnitBox *unit = nullptr;
    QComboBox *prefix = nullptr;
    QLineEdit *value = nullptr;
    QToolButton *copyValue = nullptr;
    QToolButton *copyWithUnit = nullptr;
    // Upper-cased 8-bit factor of the unit last found for the box's text; a typed text that
    // names no unit keeps it.
    std::string factor = "1";
};

// Two or three units side by side: a value typed into any row converts into the others.
class CompareView : public QWidget {
    Q_OBJECT
public:
    CompareView(const ViewContext &context, QWidget *parent = nullptr);

    // Rows 1 to 3.
    CompareRow &row(int n) { return rows_[static_cast<std::size_t>(n - 1)]; }
    const CompareRow &row(int n) const { return rows_[static_cast<std::size_t>(n - 1)]; }
    QWidget *memoPanel = nullptr;
    QPlainTextEdit *memo = nullptr;
    QCheckBox *copyIntoMemo = nullptr; // object name "cb_insmemo", a configuration key

    bool updating() const { return updating_; }
    // The row whose typed value the others show: the row typed into last (row 1 at first).
    int drivingRow() const { return drivingRow_; }

    // Fills the unit boxes from the loaded category, shows its preselected units and converts
    // the start value from row 1. Row 3 shows only with three rows.
    void showCategory(const QString &startValue, bool threeRows);
    void applyLanguage();

    // The user typed into row n: it drives the others from now on.
    void valueEdited(int n);
    // Shows the driving row's typed value, read afresh at full precision, in the other rows.
    void recompute();
    // The unit text of row n changed: its factor follows when the text names a unit.
    void unitChanged(int n);
    // Shows a remembered state: the units' texts (those that name a unit of the category),
    // then the typed value in its row, which drives the others.
    void restore(const QStringList &units, int row, const QString &typed);
    void copyValue(int n);
    void copyWithUnit(int n);

private:
    void buildRow(int n, QWidget *page);
    void guarded(const std::function<void()> &handler);
    void noteInMemo(const QString &text);
    void takeFactorOf(int n);

    ViewContext context_;
    std::array<CompareRow, 3> rows_;
    int drivingRow_ = 1;
    bool updating_ = false;
};

} // namespace quantora
