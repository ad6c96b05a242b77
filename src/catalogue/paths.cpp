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
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("de")));
}

} // namespace quantora
