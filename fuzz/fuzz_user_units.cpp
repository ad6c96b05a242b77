// Any bytes as a user unit file: the category loads (or fails with a file error after the
// built-in units are in), and every merged unit converts without a crash.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "catalogue/catalogue.h"
#include "catalogue/user_units.h"
#include "fuzz_support.h"
#include "numbers/errors.h"
#include "numbers/value_input.h"
#include "platform/messages.h"

using namespace quantora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    static const QString folder = QDir(dir.path()).filePath(QStringLiteral("Units"));
    static const bool made = QDir().mkpath(folder);
    fuzz::require(made, "units folder");

    fuzz::Input in(data, size);
    const uint8_t choice = in.byte();
    // Mostly a user category (only the file counts); now and then a built-in one.
    const char *key = (choice & 7) == 0 ? "temperature" : "fuzzunits";
    const std::string rest = in.rest();
    {
        QFile f(QDir(folder).filePath(QString::fromLatin1(key) + QStringLiteral(".txt")));
        fuzz::require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "unit file");
        f.write(rest.data(), static_cast<qint64>(rest.size()));
    }

    Catalogue cat;
    cat.UserUnitsFolder = folder;
    if (choice & 8) cat.SetFilterText(QStringLiteral("a,"));
    std::size_t builtin = 0;
    if (std::string(key) == "temperature") {
        Catalogue plain;
        plain.LoadCategory(key, 2, choice & 16);
        builtin = plain.UnitRows.size();
    }
    try {
        cat.LoadCategory(key, (choice & 32) ? 1 : 2, choice & 16);
    } catch (const FileError &) {
    }
    if (!(choice & 8)) fuzz::require(cat.UnitRows.size() >= builtin, "the built-in units stay");

    RecordingMessageBoxes boxes;
    for (const TUnitRow &row : cat.UnitRows) {
        const long double base = ConvertByFactor(row.Factor, 1, 1.5L, ',', boxes);
        ConvertByFactor(row.Factor, 0, base, ',', boxes);
        TUnitRec rec;
        fuzz::require(cat.FindUnit(row.Display, rec), "every row can be found by its text");
    }
    try {
        ReadUserUnitLines(folder, QString::fromLatin1(key));
    } catch (const FileError &) {
    }
    return 0;
}
