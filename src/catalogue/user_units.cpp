#include "user_units.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "catalogue/catalogue.h"
#include "numbers/errors.h"
#include "numbers/syntax_check.h"
#include "numbers/text_utils.h"
#include "settings/text_codec.h"

namespace quantora {

namespace {

std::string toAnsi(const QString &s) {
    return ToAnsi(std::u16string_view(reinterpret_cast<const char16_t *>(s.utf16()),
                                      static_cast<std::size_t>(s.size())));
}

QString fromAnsi(const std::string &s) {
    const std::u16string w = FromAnsi(s);
    return QString::fromUtf16(w.data(), static_cast<qsizetype>(w.size()));
}

} // namespace

QString FindUserUnitFile(const QString &folder, const QString &key) {
    const QString wanted = key + QStringLiteral(".txt");
    const QString exact = QDir(folder).filePath(wanted);
    if (QFileInfo(exact).isFile()) return exact;
    const QDir dir(folder);
    if (!dir.exists()) return {};
    // System entries include pipes and devices, which would block or never end when read.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0 && QFileInfo(dir.filePath(name)).isFile())
            return dir.filePath(name);
    return {};
}

namespace {

// Far above any real list of units (50,000 units take about 2 MB); reading more would only
// fill memory.
constexpr qint64 kMaxUserFileSize = 256LL * 1024 * 1024;

QString readUserFile(const QString &path) {
    if (QFileInfo(path).size() > kMaxUserFileSize)
        throw FileError(QStringLiteral("Cannot open file \"%1\". The file is larger than 256 MB.")
                            .arg(path)
                            .toStdString());
    return ReadTextFile(path);
}

} // namespace

void MergeUserUnits(Catalogue &catalogue, const std::string &key) {
    if (catalogue.UserUnitsFolder.isEmpty()) return;
    const QString path = FindUserUnitFile(catalogue.UserUnitsFolder, QString::fromStdString(key));
    if (path.isEmpty()) return;
    const QString text = readUserFile(path);
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        const QStringList f = line.split('\t');
        if (f.size() != 4) continue;
        const std::string factor = toAnsi(f[3]);
        if (!CheckFactorSyntax(factor) && !CheckTermPair(factor)) continue;
        catalogue.AddUnit(QString(), f[0], f[1], f[2], fromAnsi(RewriteExponents(AsciiUpper(factor))));
    }
}

std::vector<UserUnitLine> ReadUserUnitLines(const QString &folder, const QString &key) {
    std::vector<UserUnitLine> rows;
    const QString path = FindUserUnitFile(folder, key);
    if (path.isEmpty()) return rows;
    const QString text = readUserFile(path);
    // Malformed UTF-8 decodes to nothing; showing an empty list would invite a save that
    // overwrites units the user can no longer see.
    if (text.isEmpty() && QFileInfo(path).size() > 3 && DetectTextEncoding(path) == EncodingUtf8)
        throw FileError(QStringLiteral("The file \"%1\" is not valid UTF-8, so its units cannot be shown.")
                            .arg(path)
                            .toStdString());
    for (const QString &line : text.split(QStringLiteral("\r\n"))) {
        const QStringList f = line.split('\t');
        if (f.size() == 4) rows.push_back({f[0], f[1], f[2], f[3]});
    }
    return rows;
}

QString KeepUnreadableFile(const QString &folder, const QString &key) {
    const QString path = FindUserUnitFile(folder, key);
    if (path.isEmpty()) return {};
    const QString copy = path + QStringLiteral(".bak");
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        throw FileError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(copy, QStringLiteral("The copy failed."))
                            .toStdString());
    return copy;
}

QString CheckUserCategoryName(const QString &key) {
    if (key.trimmed().isEmpty()) return QStringLiteral("The category name is empty.");
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar c : key)
        if (forbidden.contains(c) || c.unicode() < 32)
            return QStringLiteral("The category name must not contain \"%1\".")
                .arg(c.unicode() < 32 ? QStringLiteral("control characters") : QString(c));
    if (key == "." || key == ".." || key.startsWith('.'))
        return QStringLiteral("The category name must not start with \".\".");
    return {};
}

QString StoredFactor(const QString &factor) { return fromAnsi(RewriteExponents(toAnsi(factor))); }

void WriteUserUnitFile(const QString &folder, const QString &key, const std::vector<UserUnitLine> &lines) {
    const QString problem = CheckUserCategoryName(key);
    if (!problem.isEmpty()) throw FileError(problem.toStdString());
    QString text;
    for (const UserUnitLine &l : lines)
        text += l.name + '\t' + l.abbreviation + '\t' + l.group + '\t' + StoredFactor(l.factor) +
                QStringLiteral("\r\n");
    if (!QDir().mkpath(folder))
        throw FileError(
            QStringLiteral("Cannot create file \"%1\". %2")
                .arg(QDir(folder).filePath(key + ".txt"), QStringLiteral("The folder cannot be created."))
                .toStdString());
    // An existing file keeps its name as it stands on disk.
    QString path = FindUserUnitFile(folder, key);
    if (path.isEmpty()) path = QDir(folder).filePath(key + QStringLiteral(".txt"));
    WriteTextFile(text, path, EncodingUtf8);
}

} // namespace quantora
