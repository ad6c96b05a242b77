#include "configuration.h"

#include <QDir>
#include <QFileInfo>
#include <array>

#include "numbers/syntax_check.h"
#include "settings/profile_file.h"
#include "settings/text_codec.h"

namespace quantora {

namespace {

enum class Kind { Edit, Combo, Radio, Check };

struct OptionKey {
    const char *name;
    Kind kind;
    QString OptionsState::*text;
    bool OptionsState::*flag;
    int group; // radio buttons only
};

// The options dialog's controls in the order of its form, which is the order of the file.
const std::array<OptionKey, 19> &optionKeys() {
    using O = OptionsState;
    static const std::array<OptionKey, 19> keys{{
        {"ed_sep", Kind::Edit, &O::ed_sep, nullptr, -1},
        {"cb_ersteunit", Kind::Check, nullptr, &O::cb_ersteunit, -1},
        {"ed_ersteunit", Kind::Edit, &O::ed_ersteunit, nullptr, -1},
        {"rb_abk", Kind::Radio, nullptr, &O::rb_abk, 0},
        {"rb_einh", Kind::Radio, nullptr, &O::rb_einh, 0},
        {"ed_sep_pe", Kind::Edit, &O::ed_sep_pe, nullptr, -1},
        {"ed_sep_pa", Kind::Edit, &O::ed_sep_pa, nullptr, -1},
        {"cb_stellen", Kind::Combo, &O::cb_stellen, nullptr, -1},
        {"rb_general", Kind::Radio, nullptr, &O::rb_general, 1},
        {"rb_fixed", Kind::Radio, nullptr, &O::rb_fixed, 1},
        {"rb_exponent", Kind::Radio, nullptr, &O::rb_exponent, 1},
        {"cb_exponent", Kind::Combo, &O::cb_exponent, nullptr, -1},
        {"cb_fixed", Kind::Combo, &O::cb_fixed, nullptr, -1},
        {"cb_general", Kind::Combo, &O::cb_general, nullptr, -1},
        {"cb_autopref", Kind::Check, nullptr, &O::cb_autopref, -1},
        {"cb_bruch", Kind::Check, nullptr, &O::cb_bruch, -1},
        {"rb_dsys", Kind::Radio, nullptr, &O::rb_dsys, 2},
        {"rb_dcomma", Kind::Radio, nullptr, &O::rb_dcomma, 2},
        {"rb_dpunkt", Kind::Radio, nullptr, &O::rb_dpunkt, 2},
    }};
    return keys;
}

QString sectionOf(Kind kind) {
    switch (kind) {
    case Kind::Edit:
        return QStringLiteral("OPED");
    case Kind::Combo:
        return QStringLiteral("OPCB");
    case Kind::Radio:
        return QStringLiteral("OPRB");
    case Kind::Check:
        return QStringLiteral("OPCH");
    }
    return {};
}

bool isImageName(const QString &fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    return suffix == "BMP" || suffix == "GIF" || suffix == "JPG" || suffix == "JPEG";
}

bool integerOf(const QString &text, int &value) {
    std::string ascii;
    for (QChar c : text)
        ascii.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?');
    return ParseIntegerText(ascii, value);
}

void readOptions(const ProfileFile &f, OptionsState &o, QStringList &clicked) {
    const auto &keys = optionKeys();
    bool checkedBefore[19];
    for (std::size_t i = 0; i < keys.size(); ++i)
        checkedBefore[i] = keys[i].flag && o.*(keys[i].flag);

    for (const OptionKey &k : keys) {
        const QString name = QString::fromLatin1(k.name);
        if (k.text) {
            o.*(k.text) = f.ReadString(sectionOf(k.kind), name, o.*(k.text));
            continue;
        }
        const bool was = o.*(k.flag);
        const bool now = f.ReadBool(sectionOf(k.kind), name, was);
        o.*(k.flag) = now;
        if (k.kind != Kind::Radio || !now || was) continue;
        // Checking a radio button unchecks the others of its group and runs its click.
        for (const OptionKey &other : keys)
            if (other.kind == Kind::Radio && other.group == k.group && &other != &k) o.*(other.flag) = false;
        clicked << name;
    }

    // A file that unchecks every button of a group would leave a state that neither the dialog
    // nor the number formatting can show; the group keeps the button it had.
    for (int g = 0; g < 3; ++g) {
        bool any = false;
        for (const OptionKey &k : keys)
            if (k.kind == Kind::Radio && k.group == g) any = any || o.*(k.flag);
        if (any) continue;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].kind == Kind::Radio && keys[i].group == g) o.*(keys[i].flag) = checkedBefore[i];
    }
}

} // namespace

QString ColumnWidthsText(const std::vector<int> &widths) {
    QString text;
    for (int w : widths)
        text += QString::number(w) + u',';
    return text;
}

void ApplyColumnWidthsText(const QString &text, std::vector<int> &widths) {
    const QStringList pieces = text.split(u',');
    if (pieces.size() <= 4) return;
    for (std::size_t i = 0; i < widths.size() && i < static_cast<std::size_t>(pieces.size()); ++i) {
        int w = 0;
        // A negative width is no width a column can have.
        if (integerOf(pieces[static_cast<qsizetype>(i)], w) && w >= 0) widths[i] = w;
    }
}

void WriteConfiguration(ProfileFile &f, const ConfigurationValues &v) {
    f.WriteBool("PBCH", "cb_insmemo", v.cb_insmemo);
    f.WriteBool("PBCH", "einheit_festhalten", v.einheit_festhalten);
    f.WriteString("PBCH", "COL", ColumnWidthsText(v.columnWidths));
    for (const OptionKey &k : optionKeys()) {
        const QString name = QString::fromLatin1(k.name);
        if (k.text)
            f.WriteString(sectionOf(k.kind), name, v.options.*(k.text));
        else
            f.WriteBool(sectionOf(k.kind), name, v.options.*(k.flag));
    }
    f.WriteBool("SP", "PF", v.window.maximised);
    f.WriteInteger("SP", "PB", v.window.clientWidth);
    f.WriteInteger("SP", "PH", v.window.clientHeight);
    f.WriteInteger("SP", "PT", v.window.top);
    f.WriteInteger("SP", "PL", v.window.left);
    f.WriteInteger("SP", "PR", v.window.panel3Width);
    f.WriteInteger("SP", "PO", v.window.panel4Height);
    f.WriteBool("AS", "N", v.autosaveNie);
    f.WriteBool("AS", "A", v.autosaveAlles);
}

void SaveConfigurationFile(const QString &fileName, const ConfigurationValues &values) {
    const bool fresh = !QFileInfo::exists(fileName);
    ProfileFile f(fileName, fresh && !isImageName(fileName) ? EncodingUtf16LE : EncodingAnsi);
    WriteConfiguration(f, values);
    f.Flush();
}

LoadOutcome ReadConfiguration(const ProfileFile &f, ConfigurationValues &v, const ScreenContext &screen) {
    LoadOutcome out;
    v.cb_insmemo = f.ReadBool("PBCH", "cb_insmemo", v.cb_insmemo);
    v.einheit_festhalten = f.ReadBool("PBCH", "einheit_festhalten", v.einheit_festhalten);
    ApplyColumnWidthsText(f.ReadString("PBCH", "COL", QString()), v.columnWidths);
    readOptions(f, v.options, out.clickedRadioButtons);

    WindowPlacement &w = v.window;
    w.maximised = f.ReadBool("SP", "PF", w.maximised);
    if (w.maximised) {
        out.maximise = screen.startUp ? MaximiseRequest::AtFirstActivation : MaximiseRequest::Now;
    } else {
        // Only the upper bound counts: a window partly off the left or top edge is allowed.
        const int width = f.ReadInteger("SP", "PB", w.clientWidth);
        if (width <= screen.screenWidth) w.clientWidth = width;
        const int height = f.ReadInteger("SP", "PH", w.clientHeight);
        if (height <= screen.screenHeight) w.clientHeight = height;
        const int top = f.ReadInteger("SP", "PT", w.top);
        if (top <= screen.screenHeight) w.top = top;
        const int left = f.ReadInteger("SP", "PL", w.left);
        if (left <= screen.screenWidth) w.left = left;
    }
    const bool spansScreen = out.maximise == MaximiseRequest::Now;
    const int outerWidth = spansScreen ? screen.screenWidth : w.clientWidth + screen.frameWidth;
    const int outerHeight = spansScreen ? screen.screenHeight : w.clientHeight + screen.frameHeight;
    const int panel3 = f.ReadInteger("SP", "PR", w.panel3Width);
    if (panel3 <= outerWidth) w.panel3Width = panel3;
    const int panel4 = f.ReadInteger("SP", "PO", w.panel4Height);
    if (panel4 <= outerHeight) w.panel4Height = panel4;

    v.autosaveNie = f.ReadBool("AS", "N", v.autosaveNie);
    v.autosaveAlles = f.ReadBool("AS", "A", v.autosaveAlles);
    return out;
}

LoadOutcome LoadConfigurationFile(const QString &fileName, ConfigurationValues &values,
                                  const ScreenContext &screen) {
    const ProfileFile f(fileName);
    return ReadConfiguration(f, values, screen);
}

void DeriveFormatNumbers(const OptionsState &o, int &formatPrecision, int &formatDigits) {
    int n = 0;
    if (o.rb_general) {
        if (integerOf(o.cb_general, n)) formatDigits = n;
        if (integerOf(o.cb_stellen, n)) formatPrecision = n;
    }
    if (o.rb_fixed) {
        if (integerOf(o.cb_fixed, n)) formatPrecision = n;
        if (integerOf(o.cb_stellen, n)) formatDigits = n;
    }
    if (o.rb_exponent) {
        if (integerOf(o.cb_exponent, n)) formatDigits = n;
        if (integerOf(o.cb_stellen, n)) formatPrecision = n;
    }
}

QChar DecimalSeparatorOf(const OptionsState &o, QChar systemSeparator, QChar current) {
    if (o.rb_dsys) return systemSeparator;
    if (o.rb_dcomma) return u',';
    if (o.rb_dpunkt) return u'.';
    return current;
}

QString StartConfigurationPath(const QString &programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("Auto.qcf"));
}

QString ConfigurationFilterText(bool german) {
    return german ? QStringLiteral("Quantora Konfiguration (*.qcf)|*.qcf")
                  : QStringLiteral("Quantora Configuration (*.qcf)|*.qcf");
}

QString ConfigurationDialogFilter(bool german) { return ConfigurationFilterText(german).section(u'|', 0, 0); }

} // namespace quantora
