#pragma once
#include <QString>

namespace quantora {

// Folder of the running executable.
QString ProgramFolder();
// "Units" beside the program.
QString DefaultUserUnitsFolder();
// Marker files "de" and "en" in the folder: German wins when both exist, English without either.
bool GermanFromMarkerFiles(const QString &folder);

} // namespace quantora
