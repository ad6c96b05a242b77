#pragma once
#include <QString>

namespace quantora {

// Encodings numbered like the code pages they stand for.
enum TextEncoding : int {
    EncodingAnsi = 0, // Windows-1252
    EncodingUtf16LE = 1200,
    EncodingUtf16BE = 1201,
    EncodingUtf7 = 65000,
    EncodingUtf8 = 65001,
    EncodingUtf32LE = 65005,
    EncodingUtf32BE = 65006,
};

// Names the encoding from the file's signature. Throws FileError when it cannot be opened.
int DetectTextEncoding(const QString &fileName);
int DetectTextEncoding(const QByteArray &bytes);
// The whole file as UTF-16. Throws FileError ("Cannot open file ...", "Invalid UTF7").
QString ReadTextFile(const QString &fileName);
QString DecodeText(const QByteArray &bytes);
// Writes signature and text (65001 or 1200) through a temporary file renamed over the
// old one, so a failed write leaves the previous file intact. Image names write nothing.
// Throws FileError ("Cannot create file ...", "Unable to write to ...").
void WriteTextFile(const QString &text, const QString &fileName, int encoding);
QByteArray EncodeText(const QString &text, int encoding);

// Writes bytes atomically, with the same failure messages.
void WriteFileAtomically(const QString &fileName, const QByteArray &bytes);

// Makes the next atomic writes fail after half the bytes, as a full disk would.
void SimulateWriteFailureForTesting(bool on);

} // namespace quantora
