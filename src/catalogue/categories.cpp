#include "categories.h"

#include <QDir>
#include <QFileInfo>

#include "catalogue/unit_data.h"

namespace quantora {

std::string CategoryKeyOf(const QString &display) {
    for (const BuiltinCategory &c : BuiltinCategories())
        if (display == QString::fromUtf8(c.displayDe) || display == QString::fromUtf8(c.displayEn))
            return c.key;
    return {};
}

long double StartValueOf(const std::string &key) { return key == "shoesize" ? 28 : 1; }

bool IsBuiltinKey(const std::string &key) {
    for (const BuiltinCategory &c : BuiltinCategories())
        if (key == c.key) return true;
    return false;
}

QStringList BuiltinDisplayTexts(bool german) {
    QStringList list;
    for (const BuiltinCategory &c : BuiltinCategories())
        list << QString::fromUtf8(german ? c.displayDe : c.displayEn);
    return list;
}

QString DisplayTextOf(const std::string &key, bool german) {
    for (const BuiltinCategory &c : BuiltinCategories())
        if (key == c.key) return QString::fromUtf8(german ? c.displayDe : c.displayEn);
    return {};
}

namespace {
std::string asciiLower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}
} // namespace

std::string MainWindowKeyOf(const QString &boxText) {
    std::string key = CategoryKeyOf(boxText);
    if (!key.empty()) return key;
    // Characters outside Latin-1 become "?" as in any 8-bit text.
    QByteArray bytes;
    for (QChar c : boxText)
        bytes.append(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
    return asciiLower(bytes.toStdString());
}

QString DialogKeyOf(const QString &boxText) {
    const std::string key = CategoryKeyOf(boxText);
    return key.empty() ? boxText : QString::fromStdString(key);
}

void FindFiles(QStringList &list, QString folder, const QStringList &extensions, bool recurse) {
    if (!folder.endsWith('/')) folder += '/';
    QDir dir(folder);
    if (recurse) {
        for (const QString &sub :
             dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name))
            FindFiles(list, folder + sub, extensions, true);
    }
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString &ext : extensions)
        for (const QString &name : entries)
            if (name.endsWith(ext, Qt::CaseInsensitive)) list << folder + name;
}

QString WideReplace(const QString &text, const QString &find, const QString &replacement) {
    if (find.isEmpty() || text.isEmpty() || find == replacement) return text;
    QString out;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0) break;
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        from = at + find.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

QStringList UserCategories(const QString &unitsFolder) {
    QStringList names;
    if (!QFileInfo(unitsFolder).isDir()) return names;
    QStringList files;
    FindFiles(files, unitsFolder, {QStringLiteral(".txt")}, false);
    for (const QString &path : files) {
        const QString name = WideReplace(path.mid(path.lastIndexOf('/') + 1), ".txt", "");
        if (IsBuiltinKey(asciiLower(name.toStdString()))) continue;
        names << name;
    }
    return names;
}

} // namespace quantora
