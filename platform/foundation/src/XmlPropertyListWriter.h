#pragma once

#include "PropertyListWalker.h"

#include <QXmlStreamWriter>

namespace platform {

// Writes the XML form of a property list. Carriage returns are written as
// character references so that they survive reading; text XML cannot hold at all
// (most control characters) is refused.
class XmlPropertyListWriter final : public PropertyListVisitor
{
public:
    static Result<QByteArray> write(const QVariant &value);

    // "2001-01-01T00:00:00Z", with ".mmm" before the Z when there are milliseconds.
    static QString formatDate(const QDateTime &utc);

    QString textProblem(const QString &text) const override;
    void integer(qint64 value) override;
    void unsignedInteger(quint64 value) override;
    void real(double value) override;
    void boolean(bool value) override;
    void string(const QString &value) override;
    void data(const QByteArray &value) override;
    void date(const QDateTime &utc) override;
    void beginArray(qsizetype count) override;
    void endArray() override;
    void beginDictionary(qsizetype count) override;
    void key(const QString &key) override;
    void endDictionary() override;

private:
    XmlPropertyListWriter();

    void writeTextElement(const QString &name, const QString &text);

    QByteArray mOutput;
    QXmlStreamWriter mXml;
};

} // namespace platform
