#include "compare_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalogue/catalogue.h"
#include "numbers/prefixes.h"
#include "numbers/value_input.h"
#include "platform/messages.h"
#include "settings/language.h"
#include "settings/options.h"
#include "settings/ui_text.h"
#include "table_core.h"
#include "widgets.h"

namespace quantora {

CompareView::CompareView(const ViewContext &context, QWidget *parent) : QWidget(parent), context_(context) {
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 4, 0, 0);
    for (int n = 1; n <= 3; ++n) {
        buildRow(n, this);
        v->addWidget(row(n).panel);
    }
    // Row 3 keeps its room while hidden, so switching between two and three units moves nothing.
    QSizePolicy keep = row(3).panel->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    row(3).panel->setSizePolicy(keep);

    memoPanel = named(new QWidget(this), "memoPanel");
    memo = named(new QPlainTextEdit(memoPanel), "memo");
    memo->setTabChangesFocus(true);
    copyIntoMemo = named(new QCheckBox(memoPanel), "cb_insmemo");
    auto *m = new QVBoxLayout(memoPanel);
    m->setContentsMargins(0, 6, 0, 0);
    m->addWidget(memo, 1);
    m->addWidget(copyIntoMemo);
    v->addWidget(memoPanel, 1);
}

void CompareView::buildRow(int n, QWidget *page) {
    static const char *const names[3][7] = {
        {"compareRow1", "unitLabel1", "unitBox1", "prefixBox1", "valueBox1", "copyValue1", "copyWithUnit1"},
        {"compareRow2", "unitLabel2", "unitBox2", "prefixBox2", "valueBox2", "copyValue2", "copyWithUnit2"},
        {"compareRow3", "unitLabel3", "unitBox3", "prefixBox3", "valueBox3", "copyValue3", "copyWithUnit3"}};
    const char *const *name = names[n - 1];
    CompareRow &r = row(n);
    r.panel = named(new QWidget(page), name[0]);
    r.label = named(new QLabel(r.panel), name[1]);
    r.unit = named(new UnitBox(context_.catalogue, r.panel), name[2]);
    r.prefix = MakePrefixBox(r.panel, name[3]);
    r.value = named(new QLineEdit(r.panel), name[4]);
    r.copyValue = MakeCopyButton(r.panel, name[5], false);
    r.copyWithUnit = MakeCopyButton(r.panel, name[6], true);
    r.label->setBuddy(r.unit);
    r.label->setMinimumWidth(r.label->fontMetrics().horizontalAdvance(QStringLiteral("Einheit 3:")) + 8);
    r.value->setMinimumWidth(r.value->fontMetrics().horizontalAdvance(QStringLiteral("0,000000000000E-000")));
    r.value->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto *h = new QHBoxLayout(r.panel);
    h->setContentsMargins(0, 2, 0, 2);
    h->addWidget(r.label);
    h->addWidget(r.unit, 5);
    h->addWidget(r.prefix, 2);
    h->addWidget(r.value, 2);
    h->addWidget(r.copyValue);
    h->addWidget(r.copyWithUnit);

    connect(r.unit, &UnitBox::unitEdited, this, [this, n] { guarded([this, n] { unitChanged(n); }); });
    // A prefix reinterprets the driving row's number, and re-expresses the other rows.
    auto again = [this] { guarded([this] { recompute(); }); };
    connect(r.prefix, &QComboBox::activated, this, again);
    connect(r.prefix->lineEdit(), &QLineEdit::textEdited, this, again);
    connect(r.value, &QLineEdit::textChanged, this, [this, n] { guarded([this, n] { valueEdited(n); }); });
    connect(r.copyValue, &QToolButton::clicked, this, [this, n] { guarded([this, n] { copyValue(n); }); });
    connect(r.copyWithUnit, &QToolButton::clicked, this, [this, n] { guarded([this, n] { copyWithUnit(n); }); });
}

void CompareView::guarded(const std::function<void()> &handler) { RunGuarded(context_.messages, context_.language, handler); }

void CompareView::showCategory(const QString &startValue, bool threeRows) {
    const Catalogue &c = context_.catalogue;
    const int preselected[] = {c.DefaultUnit1, c.DefaultUnit2, c.DefaultUnit3};
    for (int n = 1; n <= 3; ++n) {
        UnitBox *box = row(n).unit;
        box->fill();
        const int d = preselected[n - 1];
        if (d >= 0 && d < box->count())
            SetComboText(box, box->itemText(d));
        else if (box->count() > n - 1)
            SetComboText(box, box->itemText(n - 1));
    }
    for (int n = 1; n <= 3; ++n)
        takeFactorOf(n);
    {
        UpdatingScope updating(updating_);
        row(1).value->setText(startValue);
    }
    drivingRow_ = 1;
    recompute();
    row(3).panel->setVisible(threeRows);
}

void CompareView::takeFactorOf(int n) {
    TUnitRec rec;
    if (context_.catalogue.FindUnit(row(n).unit->currentText(), rec)) row(n).factor = ToAnsiQ(rec.Factor);
}

void CompareView::unitChanged(int n) {
    takeFactorOf(n);
    recompute();
}

void CompareView::restore(const QStringList &units, int n, const QString &typed) {
    for (int m = 1; m <= 3 && m <= units.size(); ++m) {
        if (row(m).unit->findText(units[m - 1], Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) continue;
        SetComboText(row(m).unit, units[m - 1]);
        takeFactorOf(m);
    }
    if (n >= 1 && n <= 3 && !typed.isEmpty()) {
        UpdatingScope updating(updating_);
        row(n).value->setText(typed);
        drivingRow_ = n;
    }
    recompute();
}

void CompareView::valueEdited(int n) {
    if (updating_) return;
    drivingRow_ = n;
    recompute();
}

void CompareView::recompute() {
    if (updating_) return;
    UpdatingScope updating(updating_);
    const FormatOptions format = context_.options.format();
    const char sep = format.decimalSeparator;
    const int n = drivingRow_;
    const CompareRow &source = row(n);
    const ValueResult typed = WertFinden(ToAnsiQ(source.value->text()), sep);
    if (!typed.accepted) return;
    const long double base = ConvertByFactor(
        source.factor, 1, typed.value * PrefixFactorOf(ToAnsiQ(source.prefix->currentText())), sep,
        context_.messages);
    const bool autoPrefix = context_.options.values.autoPrefix;
    for (int m = 1; m <= 3; ++m) {
        if (m == n) continue;
        CompareRow &target = row(m);
        const long double v = ConvertByFactor(target.factor, 0, base, sep, context_.messages);
        if (autoPrefix) {
            const TPrefixFac p = AutomaticPrefix(target.factor, v, context_.language.german());
            target.value->setText(FromAnsiQ(FormatNumber(v / p.Multiplier, format)));
            SetComboText(target.prefix, FromAnsiQ(p.ItemText));
        } else {
            target.value->setText(
                FromAnsiQ(FormatNumber(v / PrefixFactorOf(ToAnsiQ(target.prefix->currentText())), format)));
        }
    }
}

void CompareView::noteInMemo(const QString &text) {
    if (copyIntoMemo->isChecked() && !text.isEmpty()) memo->appendPlainText(text);
}

void CompareView::copyValue(int n) {
    const QString text = row(n).value->text();
    context_.clipboard.setText(text.toStdString());
    noteInMemo(text);
}

void CompareView::copyWithUnit(int n) {
    TUnitRec rec;
    context_.catalogue.FindUnit(row(n).unit->currentText(), rec);
    const QString text = ComposeValueWithUnit(row(n).value->text(), row(n).prefix->currentText(), rec.Abbr,
                                              rec.Name, context_.options.copyOptions());
    context_.clipboard.setText(text.toStdString());
    noteInMemo(text);
}

void CompareView::applyLanguage() {
    const bool de = context_.language.german();
    const QString onlyValue = Tr(UiText::CopyValueTip, de);
    const QString withUnit = Tr(UiText::CopyWithUnitTip, de);
    for (int n = 1; n <= 3; ++n) {
        CompareRow &r = row(n);
        FillPrefixBox(r.prefix, de);
        r.label->setText(Tr(UiText::UnitRowLabel, de).arg(n));
        r.copyValue->setToolTip(onlyValue);
        r.copyValue->setAccessibleName(onlyValue);
        r.copyWithUnit->setToolTip(withUnit);
        r.copyWithUnit->setAccessibleName(withUnit);
    }
    copyIntoMemo->setText(Tr(UiText::CopyIntoMemo, de));
}

} // namespace quantora
