#include "cli.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <optional>
#include <ostream>

#include "catalogue/catalogue.h"
#include "catalogue/categories.h"
#include "catalogue/paths.h"
#include "catalogue/user_units.h"
#include "numbers/errors.h"
#include "settings/configuration.h"
#include "numbers/format.h"
#include "numbers/prefixes.h"
#include "numbers/text_utils.h"
#include "numbers/value_input.h"
#include "platform/messages.h"

namespace quantora {

namespace {

constexpr int kOk = 0, kNotAValue = 1, kUsage = 2, kEvalError = 3;

const char *const kUsageText =
    "usage: quantora-cli COMMAND [options]\n"
    "  eval TEXT\n"
    "  categories\n"
    "  units KEY\n"
    "  convert KEY VALUE FROM TO\n"
    "  table KEY VALUE UNIT\n"
    "options: --format general|fixed|scientific  --precision N  --digits N\n"
    "         --separator , | .  --no-fractions  --auto-prefix  --lang de|en  --config FILE\n";

struct UsageError {
    std::string message;
};

class StderrMessages : public MessageBoxes {
public:
    explicit StderrMessages(std::ostream &err) : err_(err) {}
    void showError(const std::string &text) override {
        err_ << text << "\n";
        shown = true;
    }
    bool askYesNo(const std::string &) override { return false; }
    bool shown = false;

private:
    std::ostream &err_;
};

// Flags given on the command line; each overrides the configuration's value.
struct CommandOptions {
    std::optional<NumberStyle> style;
    std::optional<int> precision, digits;
    std::optional<char> separator;
    bool noFractions = false;
    bool autoPrefix = false;
    std::optional<std::string> config;
    int lang = -1; // -1 from marker files, 0 English, 1 German
    std::vector<std::string> positional;

    // Defaults, then the configuration's number options, then the flags.
    FormatOptions format;
};

bool looksLikeValue(const std::string &a) {
    return a.size() > 1 && a[0] == '-' &&
           ((a[1] >= '0' && a[1] <= '9') || a[1] == '.' || a[1] == ',' || a[1] == '(');
}

int intArg(const std::string &name, const std::string &v) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(v, &used);
        if (used == v.size()) return n;
    } catch (...) {
    }
    throw UsageError{name + " needs a whole number, not '" + v + "'"};
}

CommandOptions parse(const std::vector<std::string> &args) {
    CommandOptions o;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (optionsEnded || a.empty() || a[0] != '-' || a == "-" || looksLikeValue(a)) {
            o.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            return args[++i];
        };
        if (a == "--format") {
            const std::string v = value();
            if (v == "general")
                o.style = NumberStyle::General;
            else if (v == "fixed")
                o.style = NumberStyle::Fixed;
            else if (v == "scientific")
                o.style = NumberStyle::Exponent;
            else
                throw UsageError{"unknown format '" + v + "'"};
        } else if (a == "--precision") {
            o.precision = intArg(a, value());
        } else if (a == "--digits") {
            o.digits = intArg(a, value());
        } else if (a == "--separator") {
            const std::string v = value();
            if (v != "," && v != ".") throw UsageError{"the separator is ',' or '.'"};
            o.separator = v[0];
        } else if (a == "--no-fractions") {
            o.noFractions = true;
        } else if (a == "--auto-prefix") {
            o.autoPrefix = true;
        } else if (a == "--config") {
            o.config = value();
        } else if (a == "--lang") {
            const std::string v = value();
            if (v != "de" && v != "en") throw UsageError{"the language is 'de' or 'en'"};
            o.lang = v == "de" ? 1 : 0;
        } else {
            throw UsageError{"unknown option '" + a + "'"};
        }
    }
    return o;
}

// A TAB inside a field is written as the two characters \t.

// The number options as the program loads them from a configuration, then the flags on top.
// A file that is required, or that exists, and cannot be loaded is an error.
LoadProblem applyConfiguration(CommandOptions &o, const QString &file, bool required) {
    FormatOptions f;
    f.decimalSeparator = '.';
    if (required || QFileInfo::exists(file)) {
        ConfigurationValues v;
        const LoadOutcome loaded = LoadConfigurationFile(file, v, ScreenContext{});
        if (!loaded.loaded()) return loaded.problem;
        OptionsModel model(LocaleDecimalSeparator());
        model.load(v.options);
        f = model.format();
        o.autoPrefix = o.autoPrefix || model.values.autoPrefix;
    }
    if (o.style) f.style = *o.style;
    if (o.precision) f.precision = *o.precision;
    if (o.digits) f.digits = *o.digits;
    if (o.separator) f.decimalSeparator = *o.separator;
    if (o.noFractions) f.fractions = false;
    o.format = f;
    return {};
}

std::string fieldText(QString s) { return s.replace('\t', QStringLiteral("\\t")).toStdString(); }

struct Invocation {
    CommandOptions opts;
    bool german = false;
    Catalogue cat;
    std::ostream &out;
    std::ostream &err;

    // Loads the category; false (after a message) when it is unknown.
    bool load(const std::string &key) {
        cat.UserUnitsFolder = QString::fromStdString(unitsFolder);
        try {
            cat.LoadCategory(key, 2, german);
        } catch (const QuantoraError &e) {
            err << e.what() << "\n";
        }
        if (!IsBuiltinKey(key) &&
            FindUserUnitFile(QString::fromStdString(unitsFolder), QString::fromStdString(key)).isEmpty()) {
            err << "unknown category '" << key << "'\n";
            return false;
        }
        return true;
    }

    int unitIndex(const std::string &wanted) const {
        bool isNumber = !wanted.empty();
        for (char c : wanted)
            isNumber = isNumber && c >= '0' && c <= '9';
        if (isNumber) {
            const long n = std::stol(wanted.size() > 9 ? std::string("999999999") : wanted);
            return n < static_cast<long>(cat.UnitRows.size()) ? static_cast<int>(n) : -1;
        }
        const QString s = QString::fromStdString(wanted);
        for (std::size_t i = 0; i < cat.UnitRows.size(); ++i)
            if (cat.UnitRows[i].Display == s) return static_cast<int>(i);
        for (std::size_t i = 0; i < cat.UnitRows.size(); ++i)
            if (cat.UnitRows[i].Name == s) return static_cast<int>(i);
        return -1;
    }

    std::string unitsFolder;
};

} // namespace

int RunCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err,
           const std::string &programFolder, const std::string &markerFolder) {
    const FileLocations where = ResolveFileLocations(QString::fromStdString(programFolder));
    const std::string unitsFolder = where.unitsFolder.toStdString();
    CommandOptions o;
    try {
        o = parse(args);
    } catch (const UsageError &e) {
        err << e.message << "\n" << kUsageText;
        return kUsage;
    }
    if (o.positional.empty()) {
        err << kUsageText;
        return kUsage;
    }
    const LoadProblem problem =
        applyConfiguration(o,
                           o.config ? QString::fromStdString(*o.config) : where.startConfiguration,
                           o.config.has_value());
    if (problem.kind != FileProblem::None) {
        err << problem.message().toStdString() << "\n";
        return kUsage;
    }
    const std::string cmd = o.positional[0];
    const std::size_t nargs = o.positional.size() - 1;
    const char sep = o.format.decimalSeparator;
    Invocation s{
        o,           o.lang < 0 ? GermanFromMarkerFiles(QString::fromStdString(markerFolder)) : o.lang == 1,
        Catalogue{}, out,
        err,         unitsFolder};
    StderrMessages messages(err);

    auto readValue = [&](const std::string &text, long double &v) -> int {
        try {
            const ValueResult r = WertFinden(Utf8ToAnsi(text), sep);
            if (!r.accepted) {
                err << "not a value: " << text << "\n";
                return kNotAValue;
            }
            v = r.value;
            return kOk;
        } catch (const QuantoraError &e) {
            err << AnsiToUtf8(e.what()) << "\n";
            return kEvalError;
        }
    };
    auto valueText = [&](long double v, std::string &prefixItem) {
        if (o.autoPrefix) {
            const TPrefixFac p = FindBestPrefix(v, s.german);
            prefixItem = AnsiToUtf8(p.ItemText);
            v /= p.Multiplier;
        }
        return AnsiToUtf8(FormatNumber(v, o.format));
    };

    if (cmd == "eval") {
        if (nargs != 1) {
            err << kUsageText;
            return kUsage;
        }
        long double v = 0;
        if (const int rc = readValue(o.positional[1], v); rc != kOk) return rc;
        out << AnsiToUtf8(FormatNumber(v, o.format)) << "\n";
        return kOk;
    }
    if (cmd == "categories") {
        if (nargs != 0) {
            err << kUsageText;
            return kUsage;
        }
        const QStringList texts = BuiltinDisplayTexts(s.german);
        for (const QString &t : texts)
            out << CategoryKeyOf(t) << "\t" << t.toStdString() << "\n";
        const UserCategoryList user = ScanUserCategories(QString::fromStdString(unitsFolder));
        for (const QString &u : user.names)
            out << MainWindowKeyOf(u) << "\t" << u.toStdString() << "\n";
        for (const QString &problem : user.problems)
            err << problem.toStdString() << "\n";
        return kOk;
    }
    if (cmd == "units") {
        if (nargs != 1) {
            err << kUsageText;
            return kUsage;
        }
        if (!s.load(o.positional[1])) return kUsage;
        for (std::size_t i = 0; i < s.cat.UnitRows.size(); ++i) {
            const TUnitRow &r = s.cat.UnitRows[i];
            out << i << "\t" << fieldText(r.Name) << "\t" << fieldText(r.Abbr) << "\t" << fieldText(r.Group)
                << "\t" << AnsiToUtf8(r.Factor) << "\n";
        }
        return kOk;
    }
    if (cmd == "convert" || cmd == "table") {
        if ((cmd == "convert" && nargs != 4) || (cmd == "table" && nargs != 3)) {
            err << kUsageText;
            return kUsage;
        }
        if (!s.load(o.positional[1])) return kUsage;
        long double v = 0;
        if (const int rc = readValue(o.positional[2], v); rc != kOk) return rc;
        const int from = s.unitIndex(o.positional[3]);
        if (from < 0) {
            err << "unknown unit '" << o.positional[3] << "'\n";
            return kUsage;
        }
        const long double base = ConvertByFactor(s.cat.UnitRows[from].Factor, 1, v, sep, messages);
        if (cmd == "convert") {
            const int to = s.unitIndex(o.positional[4]);
            if (to < 0) {
                err << "unknown unit '" << o.positional[4] << "'\n";
                return kUsage;
            }
            const long double r = ConvertByFactor(s.cat.UnitRows[to].Factor, 0, base, sep, messages);
            std::string prefix;
            const std::string text = valueText(r, prefix);
            out << text;
            if (o.autoPrefix) out << "\t" << prefix;
            out << "\n";
            return messages.shown ? kEvalError : kOk;
        }
        for (std::size_t i = 0; i < s.cat.UnitRows.size(); ++i) {
            const TUnitRow &row = s.cat.UnitRows[i];
            const long double r = ConvertByFactor(row.Factor, 0, base, sep, messages);
            std::string prefix;
            const std::string text = valueText(r, prefix);
            if (prefix.find('*') == std::string::npos) prefix.clear();
            out << i << "\t" << text << "\t" << prefix << "\t" << fieldText(row.Name) << "\t"
                << fieldText(row.Abbr) << "\t" << fieldText(row.Group) << "\n";
        }
        return messages.shown ? kEvalError : kOk;
    }
    err << "unknown command '" << cmd << "'\n" << kUsageText;
    return kUsage;
}

} // namespace quantora
