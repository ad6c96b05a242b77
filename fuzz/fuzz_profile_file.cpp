// Any bytes as a configuration file: reading never fails, and writing one key changes
// that key only and reads back as written, unless the bytes are no text, which are refused.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    static const QString path = QDir(dir.path()).filePath(QStringLiteral("fuzz.qcf"));
    static const std::string localPath = QFile::encodeName(path).toStdString();
    fuzz::Input in(data, size);
    const uint8_t flags = in.byte();
    std::string rest = in.rest();
    const QString section = ansi(field(rest));
    const QString key = ansi(field(rest));
    const QString value = ansi(field(rest));
    fuzz::require(fuzz::writeFile(localPath, rest.data(), rest.size()), "configuration file");

    std::vector<std::pair<QString, QString>> probes = {{"PBCH", "cb_kategorie"}, {"OPED", "ed_digits"},
                                                       {"OPCH", "cb_fractions"}, {"OPRB", "rb_general"},
                                                       {"OPCB", "cb_lang"},      {"SP", "width0"},
                                                       {"AS", "Save"},           {section, key},
                                                       {section, "a"},           {"a", key}};
    std::vector<QString> before;
    {
        const ProfileFile f(path, flags & 1 ? EncodingUtf16LE : EncodingAnsi);
        for (const auto &[s, k] : probes) {
            before.push_back(f.ReadString(s, k, QStringLiteral("\x01none")));
            f.ReadInteger(s, k, 7);
            f.ReadBool(s, k, true);
            f.SectionExists(s);
        }
    }
    if (!(flags & 2)) return 0;

    bool written = false;
    {
        ProfileFile f(path, flags & 1 ? EncodingUtf16LE : EncodingAnsi);
        try {
            f.WriteString(section, key, value);
            f.Flush();
            written = true;
        } catch (const std::invalid_argument &) {
        } catch (const FileError &) {
            // Bytes that are no text are refused, never rewritten.
            fuzz::require(f.Problem() == FileProblem::NotText, "only a file that is no text is refused");
        }
    }
    if (!written) {
        std::string now;
        fuzz::require(fuzz::readFile(localPath, now) && now == rest, "a refused file stays as it was");
        return 0;
    }

    const ProfileFile f(path);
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
