#include "options.h"

#include <QLocale>

#include "numbers/syntax_check.h"

namespace quantora {

const std::array<OptionKey, 19> &OptionKeys() {
    using O = Options;
    using K = OptionKind;
    using G = RadioGroup;
    static const std::array<OptionKey, 19> keys{{
        {"ed_sep", K::Edit, &O::valueUnitSeparator},
        {"cb_ersteunit", K::Check, nullptr, &O::cutUnitName},
        {"ed_ersteunit", K::Edit, &O::unitNameCut},
        {"rb_abk", K::Radio, nullptr, nullptr, G::Wording, int(UnitWording::Abbreviation)},
        {"rb_einh", K::Radio, nullptr, nullptr, G::Wording, int(UnitWording::Name)},
        {"ed_sep_pe", K::Edit, &O::prefixNameSeparator},
        {"ed_sep_pa", K::Edit, &O::prefixAbbrSeparator},
        {"cb_stellen", K::Combo, &O::decimals, nullptr, G::None, 0, true},
        {"rb_general", K::Radio, nullptr, nullptr, G::Style, int(NumberStyle::General), true},
        {"rb_fixed", K::Radio, nullptr, nullptr, G::Style, int(NumberStyle::Fixed), true},
        {"rb_exponent", K::Radio, nullptr, nullptr, G::Style, int(NumberStyle::Exponent), true},
        {"cb_exponent", K::Combo, &O::scientificExponentDigits, nullptr, G::None, 0, true},
        {"cb_fixed", K::Combo, &O::fixedDigits, nullptr, G::None, 0, true},
        {"cb_general", K::Combo, &O::generalExponentDigits, nullptr, G::None, 0, true},
        {"cb_autopref", K::Check, nullptr, &O::autoPrefix, G::None, 0, true},
        {"cb_bruch", K::Check, nullptr, &O::fractions, G::None, 0, true},
        {"rb_dsys", K::Radio, nullptr, nullptr, G::Decimal, int(DecimalChoice::System), true},
        {"rb_dcomma", K::Radio, nullptr, nullptr, G::Decimal, int(DecimalChoice::Comma), true},
        {"rb_dpunkt", K::Radio, nullptr, nullptr, G::Decimal, int(DecimalChoice::Point), true},
    }};
    return keys;
}

const OptionKey *FindOptionKey(const QString &key) {
    for (const OptionKey &k : OptionKeys())
        if (key == QLatin1String(k.key)) return &k;
    return nullptr;
}

QString OptionSection(OptionKind kind) {
    switch (kind) {
    case OptionKind::Edit:
        return QStringLiteral("OPED");
    case OptionKind::Combo:
        return QStringLiteral("OPCB");
    case OptionKind::Radio:
        return QStringLiteral("OPRB");
    case OptionKind::Check:
        return QStringLiteral("OPCH");
    }
    return {};
}

namespace {

int choiceOf(const Options &o, RadioGroup group) {
    switch (group) {
    case RadioGroup::Wording:
        return int(o.wording);
    case RadioGroup::Style:
        return int(o.style);
    case RadioGroup::Decimal:
        return int(o.decimal);
    case RadioGroup::None:
        break;
    }
    return -1;
}

bool wholeNumber(const QString &text, int &value) {
    std::string ascii;
    for (QChar c : text)
        ascii.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?');
    return ParseIntegerText(ascii, value);
}

} // namespace

bool IsChecked(const Options &o, const OptionKey &k) {
    if (k.flag) return o.*(k.flag);
    return k.group != RadioGroup::None && choiceOf(o, k.group) == k.choice;
}

void SetChecked(Options &o, const OptionKey &k, bool checked) {
    if (k.flag) {
        o.*(k.flag) = checked;
        return;
    }
    if (!checked) return;
    switch (k.group) {
    case RadioGroup::Wording:
        o.wording = UnitWording(k.choice);
        break;
    case RadioGroup::Style:
        o.style = NumberStyle(k.choice);
        break;
    case RadioGroup::Decimal:
        o.decimal = DecimalChoice(k.choice);
        break;
    case RadioGroup::None:
        break;
    }
}

char LocaleDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point[0].unicode() > 32 && point[0].unicode() < 127) return point[0].toLatin1();
    return '.';
}

OptionsModel::OptionsModel(char systemSeparator)
    : decimalSeparator(systemSeparator), systemDecimalSeparator(systemSeparator) {}

void OptionsModel::takeDigitCounts() {
    int n = 0;
    // The decimals box supplies whichever count the chosen style's own box does not.
    switch (values.style) {
    case NumberStyle::General:
        if (wholeNumber(values.generalExponentDigits, n)) formatDigits = n;
        if (wholeNumber(values.decimals, n)) formatPrecision = n;
        break;
    case NumberStyle::Fixed:
        if (wholeNumber(values.fixedDigits, n)) formatPrecision = n;
        if (wholeNumber(values.decimals, n)) formatDigits = n;
        break;
    case NumberStyle::Exponent:
        if (wholeNumber(values.scientificExponentDigits, n)) formatDigits = n;
        if (wholeNumber(values.decimals, n)) formatPrecision = n;
        break;
    }
}

void OptionsModel::takeDecimalSeparator() {
    switch (values.decimal) {
    case DecimalChoice::System:
        decimalSeparator = systemDecimalSeparator;
        break;
    case DecimalChoice::Comma:
        decimalSeparator = ',';
        break;
    case DecimalChoice::Point:
        decimalSeparator = '.';
        break;
    }
}

void OptionsModel::load(const Options &options) {
    values = options;
    takeDigitCounts();
    takeDecimalSeparator();
}

FormatOptions OptionsModel::format() const {
    FormatOptions f;
    f.style = values.style;
    f.precision = formatPrecision;
    f.digits = formatDigits;
    f.fractions = values.fractions;
    f.decimalSeparator = decimalSeparator;
    return f;
}

CopyOptions OptionsModel::copyOptions() const {
    CopyOptions c;
    c.valueSeparator = values.valueUnitSeparator;
    c.prefixAbbrSeparator = values.prefixAbbrSeparator;
    c.prefixNameSeparator = values.prefixNameSeparator;
    c.firstNameOnly = values.cutUnitName;
    c.nameSeparator = values.unitNameCut;
    c.preferNames = values.wording == UnitWording::Name;
    return c;
}

} // namespace quantora

#include "configuration.h"

namespace quantora {

OptionsState OptionsStateOf(const Options &o) {
    OptionsState s;
    s.ed_sep = o.valueUnitSeparator;
    s.cb_ersteunit = o.cutUnitName;
    s.ed_ersteunit = o.unitNameCut;
    s.rb_abk = o.wording == UnitWording::Abbreviation;
    s.rb_einh = o.wording == UnitWording::Name;
    s.ed_sep_pe = o.prefixNameSeparator;
    s.ed_sep_pa = o.prefixAbbrSeparator;
    s.cb_stellen = o.decimals;
    s.rb_general = o.style == NumberStyle::General;
    s.rb_fixed = o.style == NumberStyle::Fixed;
    s.rb_exponent = o.style == NumberStyle::Exponent;
    s.cb_exponent = o.scientificExponentDigits;
    s.cb_fixed = o.fixedDigits;
    s.cb_general = o.generalExponentDigits;
    s.cb_autopref = o.autoPrefix;
    s.cb_bruch = o.fractions;
    s.rb_dsys = o.decimal == DecimalChoice::System;
    s.rb_dcomma = o.decimal == DecimalChoice::Comma;
    s.rb_dpunkt = o.decimal == DecimalChoice::Point;
    return s;
}

Options OptionsOf(const OptionsState &s) {
    Options o;
    o.valueUnitSeparator = s.ed_sep;
    o.cutUnitName = s.cb_ersteunit;
    o.unitNameCut = s.ed_ersteunit;
    o.wording = s.rb_einh ? UnitWording::Name : UnitWording::Abbreviation;
    o.prefixNameSeparator = s.ed_sep_pe;
    o.prefixAbbrSeparator = s.ed_sep_pa;
    o.decimals = s.cb_stellen;
    o.style = s.rb_fixed ? NumberStyle::Fixed : s.rb_exponent ? NumberStyle::Exponent : NumberStyle::General;
    o.scientificExponentDigits = s.cb_exponent;
    o.fixedDigits = s.cb_fixed;
    o.generalExponentDigits = s.cb_general;
    o.autoPrefix = s.cb_autopref;
    o.fractions = s.cb_bruch;
    o.decimal = s.rb_dcomma ? DecimalChoice::Comma : s.rb_dpunkt ? DecimalChoice::Point : DecimalChoice::System;
    return o;
}

} // namespace quantora
