#include "configuration.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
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

// True when the areas together cover the rectangle: what is left of it after cutting away
// each area in turn is nothing.
bool covered(const QRect &rect, const std::vector<QRect> &areas) {
    std::vector<QRect> rest{rect};
    for (const QRect &area : areas) {
        std::vector<QRect> next;
        for (const QRect &piece : rest) {
            const QRect cut = piece & area;
            if (cut.isEmpty()) {
                next.push_back(piece);
                continue;
            }
            if (cut.top() > piece.top())
                next.emplace_back(QPoint(piece.left(), piece.top()), QPoint(piece.right(), cut.top() - 1));
            if (cut.bottom() < piece.bottom())
                next.emplace_back(QPoint(piece.left(), cut.bottom() + 1),
                                  QPoint(piece.right(), piece.bottom()));
            if (cut.left() > piece.left())
                next.emplace_back(QPoint(piece.left(), cut.top()), QPoint(cut.left() - 1, cut.bottom()));
            if (cut.right() < piece.right())
                next.emplace_back(QPoint(cut.right() + 1, cut.top()), QPoint(piece.right(), cut.bottom()));
        }
        rest = std::move(next);
    }
    return rest.empty();
}

qint64 distance(qint64 from, qint64 low, qint64 high) {
    return from < low ? low - from : from > high ? from - high : 0;
}

} // namespace

void KeepTitleBarOnScreen(WindowPlacement &w, const ScreenContext &screen) {
    std::vector<QRect> areas;
    for (const QRect &a : screen.availableAreas)
        if (a.isValid()) areas.push_back(a);
    if (areas.empty()) return;
    const qint64 outerWidth = std::max<qint64>(1, qint64(w.clientWidth) + screen.frameWidth);
    const qint64 outerHeight = std::max<qint64>(1, qint64(w.clientHeight) + screen.frameHeight);
    const qint64 grabWidth = std::min<qint64>(outerWidth, TitleBarGrabWidth);
    const qint64 bandHeight = std::max(1, screen.frameHeight);
    const qint64 left = w.left, top = w.top;

    // Far outside every area there is nothing to cut, and the rectangle's ends would not fit
    // an int; a place within reach of an area is checked exactly.
    bool nearAnArea = false;
    for (const QRect &a : areas)
        nearAnArea = nearAnArea || (distance(left, a.left() - grabWidth, a.right()) == 0 &&
                                    distance(top, a.top() - bandHeight, a.bottom()) == 0);
    if (nearAnArea && covered(QRect(int(left), int(top), int(grabWidth), int(bandHeight)), areas)) return;

    const QRect *nearest = &areas.front();
    qint64 best = -1;
    for (const QRect &a : areas) {
        const qint64 d = distance(left, a.left(), a.right()) + distance(top, a.top(), a.bottom());
        if (best < 0 || d < best) {
            best = d;
            nearest = &a;
        }
    }
    const QRect &a = *nearest;
    w.left = int(
        std::clamp<qint64>(left, a.left(), std::max<qint64>(a.left(), a.left() + a.width() - outerWidth)));
    w.top =
        int(std::clamp<qint64>(top, a.top(), std::max<qint64>(a.top(), a.top() + a.height() - outerHeight)));
}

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
        // Only the upper bound counts for places: a window partly off the left or top edge is
        // allowed where the screens are unknown. No size is zero or negative.
        const int width = f.ReadInteger("SP", "PB", w.clientWidth);
        if (width > 0 && width <= screen.screenWidth) w.clientWidth = width;
        const int height = f.ReadInteger("SP", "PH", w.clientHeight);
        if (height > 0 && height <= screen.screenHeight) w.clientHeight = height;
        const int top = f.ReadInteger("SP", "PT", w.top);
        if (top <= screen.screenHeight) w.top = top;
        const int left = f.ReadInteger("SP", "PL", w.left);
        if (left <= screen.screenWidth) w.left = left;
        KeepTitleBarOnScreen(w, screen);
    }
    const bool spansScreen = out.maximise == MaximiseRequest::Now;
    const qint64 outerWidth = spansScreen ? screen.screenWidth : qint64(w.clientWidth) + screen.frameWidth;
    const qint64 outerHeight =
        spansScreen ? screen.screenHeight : qint64(w.clientHeight) + screen.frameHeight;
    const int panel3 = f.ReadInteger("SP", "PR", w.panel3Width);
    if (panel3 >= 0 && panel3 <= outerWidth) w.panel3Width = panel3;
    const int panel4 = f.ReadInteger("SP", "PO", w.panel4Height);
    if (panel4 >= 0 && panel4 <= outerHeight) w.panel4Height = panel4;

    v.autosaveNie = f.ReadBool("AS", "N", v.autosaveNie);
    v.autosaveAlles = f.ReadBool("AS", "A", v.autosaveAlles);
    return out;
}

LoadOutcome LoadConfigurationFile(const QString &fileName, ConfigurationValues &values,
                                  const ScreenContext &screen) {
    const ProfileFile f(fileName);
    if (f.Problem() != FileProblem::None) {
        LoadOutcome out;
        out.problem = {f.Problem(), fileName, f.ProblemText()};
        return out;
    }
    return ReadConfiguration(f, values, screen);
}

QString LoadProblem::message() const {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, cause);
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
