// Any bytes as a configuration file: reading never fails, and writing one key changes
// that key only and reads back as written, unless the bytes are no text, which are refused.
// The profile is held in memory, so that an input costs no file system round trip; one input
// in 16 also goes through a real file and must give the same reads and the same bytes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "numbers/errors.h"
#include "numbers/text_utils.h"
#include "settings/profile_file.h"

using namespace quantora;

namespace {

QString ansi(const std::string &s) {
    const std::u16string w = FromAnsi(s);
    return QString::fromUtf16(w.data(), static_cast<qsizetype>(w.size()));
}

// Up to the next NUL byte, which is consumed.
std::string field(std::string &rest) {
    const std::size_t at = rest.find('\0');
    std::string f = rest.substr(0, at);
    rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
    return f;
}

// Names compare as the reader compares them: blanks and tabs trimmed, case folded.
QString folded(const QString &name) {
    qsizetype b = 0, e = name.size();
    while (b < e && (name[b] == u' ' || name[b] == u'\t'))
        ++b;
    while (e > b && (name[e - 1] == u' ' || name[e - 1] == u'\t'))
        --e;
    return name.mid(b, e - b).toCaseFolded();
}

using Probes = std::vector<std::pair<QString, QString>>;

std::vector<QString> readProbes(const ProfileFile &f, const Probes &probes) {
    std::vector<QString> values;
    for (const auto &[s, k] : probes) {
        values.push_back(f.ReadString(s, k, QStringLiteral("\x01none")));
        f.ReadInteger(s, k, 7);
        f.ReadBool(s, k, true);
        f.SectionExists(s);
    }
    return values;
}

// Writes the key and flushes; false when the profile refused (only bytes that are no text).
bool writeKey(ProfileFile &f, const QString &section, const QString &key, const QString &value) {
    try {
        f.WriteString(section, key, value);
        f.Flush();
        return true;
    } catch (const std::invalid_argument &) {
    } catch (const FileError &) {
        fuzz::require(f.Problem() == FileProblem::NotText, "only a file that is no text is refused");
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    static const QString path = QDir(dir.path()).filePath(QStringLiteral("fuzz.qcf"));
    static const std::string localPath = QFile::encodeName(path).toStdString();
    fuzz::Input in(data, size);
    const uint8_t flags = in.byte();
    const bool throughFile = (flags & 0x3C) == 0x3C;
    std::string rest = in.rest();
    const QString section = ansi(field(rest));
    const QString key = ansi(field(rest));
    const QString value = ansi(field(rest));
    const QByteArray bytes(rest.data(), static_cast<qsizetype>(rest.size()));

    const Probes probes = {{"PBCH", "cb_kategorie"}, {"OPED", "ed_digits"}, {"OPCH", "cb_fractions"},
                           {"OPRB", "rb_general"},   {"OPCB", "cb_lang"},   {"SP", "width0"},
                           {"AS", "Save"},           {section, key},        {section, "a"},
                           {"a", key}};
    const std::vector<QString> before = readProbes(ProfileFile(ProfileFile::InMemory{}, bytes), probes);
    if (throughFile) {
        fuzz::require(fuzz::writeFile(localPath, rest.data(), rest.size()), "configuration file");
        fuzz::require(readProbes(ProfileFile(path, flags & 1 ? EncodingUtf16LE : EncodingAnsi), probes) == before,
                      "a file reads as its bytes in memory");
    }
    if (!(flags & 2)) return 0;

    ProfileFile edited(ProfileFile::InMemory{}, bytes);
    const bool written = writeKey(edited, section, key, value);
    if (throughFile) {
        ProfileFile f(path, flags & 1 ? EncodingUtf16LE : EncodingAnsi);
        fuzz::require(writeKey(f, section, key, value) == written, "a file refuses what memory refuses");
        std::string now;
        fuzz::require(fuzz::readFile(localPath, now), "configuration file read back");
        fuzz::require(QByteArray(now.data(), static_cast<qsizetype>(now.size())) == edited.Bytes(),
                      "a saved file holds the bytes of the save in memory");
    }
    if (!written) {
        fuzz::require(edited.Bytes() == bytes, "a refused file stays as it was");
        return 0;
    }

    const ProfileFile f(ProfileFile::InMemory{}, edited.Bytes());
    QString expected = value;
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    expected.truncate(ProfileFile::MaxValueLength);
    const QString got = f.ReadString(section, key, QStringLiteral("\x01none"));
    fuzz::require(got == expected, "the written value reads back");
    const QString foldedSection = folded(section);
    const QString foldedKey = folded(key);
    for (std::size_t i = 0; i < probes.size(); ++i) {
        const auto &[s, k] = probes[i];
        if (folded(s) == foldedSection && folded(k) == foldedKey) continue;
        fuzz::require(f.ReadString(s, k, QStringLiteral("\x01none")) == before[i],
                      "other keys keep their values");
    }
    return 0;
}
