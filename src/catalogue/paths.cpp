#include "paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quantora {

QString ProgramFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString DefaultUserUnitsFolder() { return QDir(ProgramFolder()).filePath(QStringLiteral("Units")); }

bool GermanFromMarkerFiles(const QString &folder) {
    // A marker is a file; a folder of that name marks nothing.
    return QFileInfo(QDir(folder).filePath(QStringLiteral("de"))).isFile();
}

} // namespace quantora
