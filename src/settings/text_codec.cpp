#include "text_codec.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "numbers/errors.h"
#include "numbers/text_utils.h"

namespace quantora {

namespace {

[[noreturn]] void cannotOpen(const QString &name, const QString &why) {
    throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(name, why).toStdString());
}

QByteArray readAll(const QString &fileName, qint64 limit = -1) {
    QFile f(fileName);
    const QFileInfo info(fileName);
    if (info.isDir()) cannotOpen(fileName, QStringLiteral("Is a directory"));
    // A pipe or device could block the program or never end.
    if (info.exists() && !info.isFile()) cannotOpen(fileName, QStringLiteral("Not a regular file"));
    if (!f.open(QIODevice::ReadOnly)) cannotOpen(fileName, f.errorString());
    return limit < 0 ? f.readAll() : f.read(limit);
}

bool startsWith(const QByteArray &b, std::initializer_list<unsigned char> sig) {
    if (b.size() < static_cast<qsizetype>(sig.size())) return false;
    int i = 0;
    for (unsigned char c : sig)
        if (static_cast<unsigned char>(b[i++]) != c) return false;
    return true;
}

// One character from each sequence of one to three bytes; anything malformed empties the text.
QString decodeUtf8(const char *p, qsizetype n) {
    const std::string_view text(p, static_cast<std::size_t>(n));
    QString out;
    out.reserve(n);
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t u;
        if (!DecodeUtf8At(text, i, u, 3)) return {};
        out.append(QChar(static_cast<char16_t>(u)));
    }
    return out;
}

int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

QString decodeUtf7(const char *p, qsizetype n) {
    auto invalid = [] { throw FileError("Invalid UTF7"); };
    QString out;
    qsizetype i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80) invalid();
        if (c != '+') {
            out.append(QChar(c));
            ++i;
            continue;
        }
        ++i;
        if (i < n && p[i] == '-') {
            out.append(QChar('+'));
            ++i;
            continue;
        }
        quint32 bits = 0;
        int nbits = 0;
        int units = 0;
        while (i < n) {
            const auto d = static_cast<unsigned char>(p[i]);
            if (d >= 0x80) invalid();
            const int v = base64Value(d);
            if (v < 0) break;
            bits = (bits << 6) | static_cast<quint32>(v);
            nbits += 6;
            if (nbits >= 16) {
                nbits -= 16;
                out.append(QChar(static_cast<char16_t>((bits >> nbits) & 0xFFFF)));
                ++units;
            }
            bits &= (1u << nbits) - 1;
            ++i;
        }
        if (units == 0 || bits != 0) invalid();
        if (i < n && p[i] == '-') ++i;
    }
    return out;
}

QString decodeUtf32(const char *p, qsizetype n, bool littleEndian) {
    QString out;
    const qsizetype m = n / 4;
    for (qsizetype k = 0; k < m; ++k) {
        const auto *b = reinterpret_cast<const unsigned char *>(p + 4 * k);
        const quint32 c = littleEndian ? (b[0] | b[1] << 8 | b[2] << 16 | static_cast<quint32>(b[3]) << 24)
                                       : (static_cast<quint32>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.append(QChar('?'));
        } else if (c >= 0x10000) {
            out.append(QChar(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10))));
            out.append(QChar(static_cast<char16_t>(0xDC00 + (c & 0x3FF))));
        } else {
            out.append(QChar(static_cast<char16_t>(c)));
        }
    }
    return out;
}

QString decodeUtf16(const char *p, qsizetype n, bool littleEndian) {
    QString out;
    out.reserve(n / 2);
    for (qsizetype k = 0; k + 1 < n; k += 2) {
        const auto lo = static_cast<unsigned char>(p[k]), hi = static_cast<unsigned char>(p[k + 1]);
        out.append(QChar(static_cast<char16_t>(littleEndian ? (lo | hi << 8) : (hi | lo << 8))));
    }
    return out;
}

bool isImageName(const QString &fileName) {
    const qsizetype sep =
        std::max(fileName.lastIndexOf('\\'), std::max(fileName.lastIndexOf(':'), fileName.lastIndexOf('/')));
    const qsizetype dot = fileName.lastIndexOf('.');
    if (dot < 0 || dot < sep) return false;
    const QString ext = fileName.mid(dot).toUpper();
    return ext == ".BMP" || ext == ".GIF" || ext == ".JPG" || ext == ".JPEG";
}

} // namespace

int DetectTextEncoding(const QByteArray &b) {
    if (b.size() <= 1) return EncodingAnsi;
    if (startsWith(b, {0xEF, 0xBB, 0xBF})) return EncodingUtf8;
    if (startsWith(b, {0x2B, 0x2F, 0x76, 0x38})) return EncodingUtf7;
    if (startsWith(b, {0xFF, 0xFE, 0x00, 0x00})) return EncodingUtf32LE;
    if (startsWith(b, {0x00, 0x00, 0xFE, 0xFF})) return EncodingUtf32BE;
    if (startsWith(b, {0xFF, 0xFE})) return EncodingUtf16LE;
    if (startsWith(b, {0xFE, 0xFF})) return EncodingUtf16BE;
    return EncodingAnsi;
}

int DetectTextEncoding(const QString &fileName) { return DetectTextEncoding(readAll(fileName, 4)); }

QString DecodeText(const QByteArray &bytes) {
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    switch (DetectTextEncoding(bytes)) {
    case EncodingUtf16LE:
        return decodeUtf16(p + 2, n - 2, true);
    case EncodingUtf16BE:
        return decodeUtf16(p + 2, n - 2, false);
    case EncodingUtf8:
        return decodeUtf8(p + 3, n - 3);
    // The signature's fifth byte is skipped whatever it is.
    case EncodingUtf7:
        return n > 5 ? decodeUtf7(p + 5, n - 5) : QString();
    case EncodingUtf32LE:
        return decodeUtf32(p + 4, n - 4, true);
    case EncodingUtf32BE:
        return decodeUtf32(p + 4, n - 4, false);
    default: {
        // Straight into the result: a large file should not be held in three copies.
        static const std::u16string table = [] {
            std::string all(256, '\0');
            for (int i = 0; i < 256; ++i)
                all[static_cast<std::size_t>(i)] = static_cast<char>(i);
            return FromAnsi(all);
        }();
        QString out(n, Qt::Uninitialized);
        char16_t *d = reinterpret_cast<char16_t *>(out.data());
        for (qsizetype k = 0; k < n; ++k)
            d[k] = table[static_cast<unsigned char>(p[k])];
        return out;
    }
    }
}

QString ReadTextFile(const QString &fileName) { return DecodeText(readAll(fileName)); }

QByteArray EncodeText(const QString &text, int encoding) {
    QByteArray out;
    if (encoding == EncodingUtf16LE) {
        out.reserve(2 + text.size() * 2);
        out.append('\xFF').append('\xFE');
        for (QChar c : text) {
            out.append(static_cast<char>(c.unicode() & 0xFF));
            out.append(static_cast<char>(c.unicode() >> 8));
        }
        return out;
    }
    // Every code unit by itself, so surrogates become two three-byte sequences.
    out.reserve(3 + text.size() * 3);
    out.append("\xEF\xBB\xBF");
    for (QChar qc : text) {
        const char16_t u = qc.unicode();
        if (u < 0x80) {
            out.append(static_cast<char>(u));
        } else if (u < 0x800) {
            out.append(static_cast<char>(0xC0 | (u >> 6)));
            out.append(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.append(static_cast<char>(0xE0 | (u >> 12)));
            out.append(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.append(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

namespace {
bool g_failWrites = false;
}

void SimulateWriteFailureForTesting(bool on) { g_failWrites = on; }

void WriteFileAtomically(const QString &fileName, const QByteArray &bytes) {
    QSaveFile f(fileName);
    if (QFileInfo(fileName).isDir() || !f.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(fileName, QFileInfo(fileName).isDir() ? QStringLiteral("Is a directory")
                                                                       : f.errorString())
                            .toStdString());
    if (g_failWrites) {
        f.write(bytes.left(bytes.size() / 2));
        f.cancelWriting();
    }
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw FileError(QStringLiteral("Unable to write to %1").arg(fileName).toStdString());
}

void WriteTextFile(const QString &text, const QString &fileName, int encoding) {
    if (isImageName(fileName)) return;
    WriteFileAtomically(fileName, EncodeText(text, encoding));
}

} // namespace quantora
