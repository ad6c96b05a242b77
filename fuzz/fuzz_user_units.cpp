// Any bytes as a user unit file: the category loads (or fails with a file error after the
// built-in units are in), and every merged unit converts without a crash.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "catalogue/catalogue.h"
#include "catalogue/user_units.h"
#include "fuzz_support.h"
#include "numbers/errors.h"
#include "numbers/value_input.h"
#include "platform/messages.h"

using namespace quantora;

namespace {

constexpr const char *kBuiltin = "temperature";
constexpr const char *kUserOnly = "fuzzunits";

void configure(Catalogue &c, bool filtered) {
    if (filtered) c.SetFilterText(QStringLiteral("a,"));
}

// Loading a category is its built-in units, which never change, then the merge of the user
// file. The built-in half is loaded once per mode, language and filter; each input then pays
// for its own file only. Now and then the whole load runs and must give the same catalogue.
struct Setup {
    QTemporaryDir dir;
    QString folder = QDir(dir.path()).filePath(QStringLiteral("Units"));
    Catalogue builtin[2][2][2]; // [mode 1 or 2][german][filtered]
    std::string builtinFile = fileOf(kBuiltin), userOnlyFile = fileOf(kUserOnly);

    std::string fileOf(const char *key) const {
        return QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(key) + QStringLiteral(".txt")))
            .toStdString();
    }

    Setup() {
        fuzz::require(QDir().mkpath(folder), "units folder");
        for (int mode = 0; mode < 2; ++mode)
            for (int german = 0; german < 2; ++german)
                for (int filtered = 0; filtered < 2; ++filtered) {
                    Catalogue &c = builtin[mode][german][filtered];
                    configure(c, filtered);
                    c.LoadCategory(kBuiltin, mode + 1, german);
                }
    }
};

bool sameCatalogue(const Catalogue &a, const Catalogue &b) {
    if (a.UnitRows.size() != b.UnitRows.size() || a.UnitCount != b.UnitCount || a.LoadMode != b.LoadMode ||
        a.DefaultUnit1 != b.DefaultUnit1 || a.DefaultUnit2 != b.DefaultUnit2 ||
        a.DefaultUnit3 != b.DefaultUnit3)
        return false;
    for (std::size_t i = 0; i < a.UnitRows.size(); ++i) {
        const TUnitRow &x = a.UnitRows[i], &y = b.UnitRows[i];
        if (x.Key != y.Key || x.Display != y.Display || x.Abbr != y.Abbr || x.Name != y.Name ||
            x.Group != y.Group || x.Factor != y.Factor)
            return false;
    }
    return true;
}

// Loads the key as LoadCategory does; false when the user file could not be read.
bool load(Catalogue &cat, const Setup &s, const char *key, int mode, bool german, bool filtered, bool whole) {
    const bool builtinKey = std::string(key) == kBuiltin;
    try {
        if (builtinKey && !whole) {
            cat = s.builtin[mode - 1][german][filtered];
            cat.UserUnitsFolder = s.folder;
            MergeUserUnits(cat, key);
        } else {
            cat.UserUnitsFolder = s.folder;
            configure(cat, filtered);
            cat.LoadCategory(key, mode, german);
        }
    } catch (const FileError &) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const Setup s;

    fuzz::Input in(data, size);
    const uint8_t choice = in.byte();
    // Mostly a user category (only the file counts); now and then a built-in one.
    const bool builtinKey = (choice & 7) == 0;
    const char *key = builtinKey ? kBuiltin : kUserOnly;
    const std::string rest = in.rest();
    fuzz::require(fuzz::writeFile(builtinKey ? s.builtinFile : s.userOnlyFile, rest.data(), rest.size()),
                  "unit file");

    const bool filtered = choice & 8;
    const bool german = choice & 16;
    const int mode = (choice & 32) ? 1 : 2;
    Catalogue cat;
    const bool read = load(cat, s, key, mode, german, filtered, false);
    if (builtinKey) {
        if (!filtered)
            fuzz::require(cat.UnitRows.size() >= s.builtin[1][german][0].UnitRows.size(),
                          "the built-in units stay");
        if ((choice & 0xC0) == 0xC0) {
            Catalogue whole;
            const bool wholeRead = load(whole, s, key, mode, german, filtered, true);
            fuzz::require(wholeRead == read && sameCatalogue(whole, cat),
                          "loading the category gives its built-in units merged with the file");
        }
    }

    RecordingMessageBoxes boxes;
    for (const TUnitRow &row : cat.UnitRows) {
        const long double base = ConvertByFactor(row.Factor, 1, 1.5L, ',', boxes);
        ConvertByFactor(row.Factor, 0, base, ',', boxes);
    }
    // FindUnit scans the rows, so asking it for every row of a long file would cost the
    // square of its length: the last row and an even spread of 64 are asked, each answer
    // checked against the first row that shows the same text.
    QHash<QString, std::size_t> first;
    for (std::size_t i = 0; i < cat.UnitRows.size(); ++i)
        if (!first.contains(cat.UnitRows[i].Display)) first.insert(cat.UnitRows[i].Display, i);
    const std::size_t n = cat.UnitRows.size();
    const std::size_t step = n > 64 ? n / 64 : 1;
    for (std::size_t i = 0; i < n; i = (i + step < n || i == n - 1) ? i + step : n - 1) {
        TUnitRec rec;
        fuzz::require(cat.FindUnit(cat.UnitRows[i].Display, rec), "every row can be found by its text");
        const TUnitRow &match = cat.UnitRows[first.value(cat.UnitRows[i].Display)];
        fuzz::require(rec.Name == match.Name && rec.Abbr == match.Abbr,
                      "the first row of that text is found");
    }
    try {
        ReadUserUnitLines(s.folder, QString::fromLatin1(key));
    } catch (const FileError &) {
    }
    return 0;
}
