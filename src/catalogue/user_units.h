#pragma once
#include <QString>
#include <string>
#include <vector>

namespace quantora {

class Catalogue;

struct UserUnitLine {
    QString name, abbreviation, group, factor;
};

// Path of key + ".txt" in the folder, matched without regard to letter case;
// empty when there is no such file.
QString FindUserUnitFile(const QString &folder, const QString &key);
// Adds the valid lines of the key's user unit file to the catalogue.
void MergeUserUnits(Catalogue &catalogue, const std::string &key);
// Rows of the file for editing, unvetted; empty when the file does not exist. Throws
// FileError when the file cannot be read, also when it is malformed UTF-8.
std::vector<UserUnitLine> ReadUserUnitLines(const QString &folder, const QString &key);
// Copies the key's file to the same name + ".bak" before a save replaces a file that could
// not be read; returns the copy's path (empty when there is no file). Throws FileError.
QString KeepUnreadableFile(const QString &folder, const QString &key);
// Empty when the category name can name a file in the folder, else the reason.
QString CheckUserCategoryName(const QString &key);
// The factor as the writer stores it: exponents rewritten without upper-casing.
QString StoredFactor(const QString &factor);
// Writes the file whole (UTF-8 with signature, CR LF) through a temporary file.
// Creates the folder. Throws FileError; the previous file stays intact on failure.
void WriteUserUnitFile(const QString &folder, const QString &key, const std::vector<UserUnitLine> &lines);

} // namespace quantora
