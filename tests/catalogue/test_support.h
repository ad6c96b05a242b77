#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "catalogue/catalogue.h"

namespace quantora::test {

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write test file");
    f.write(bytes);
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

struct RecordedRow {
    QString prefix, name, abbr, group, factor;
    int id;
};

class RecordingSink : public TableRowSink {
public:
    void appendRow(const QString& prefix, const QString& name, const QString& abbr, const QString& group,
                   const QString& factor, int id) override {
        rows.push_back({prefix, name, abbr, group, factor, id});
    }
    std::vector<RecordedRow> rows;
};

} // namespace quantora::test
