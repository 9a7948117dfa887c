#pragma once

#include "PropertyListWalker.h"

#include <QByteArray>

namespace platform {

// Writes the XML form of a property list, one tab of indentation per level,
// straight into one byte array. Carriage returns are written as character
// references so that they survive reading; text XML cannot hold at all (most
// control characters) is refused.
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
    XmlPropertyListWriter() = default;

    void startLine();
    void openElement(QByteArrayView name);
    void closeElement(QByteArrayView name);
    void writeTextElement(QByteArrayView name, QByteArrayView text);
    void writeEscapedElement(QByteArrayView name, const QString &text);
    void appendEscaped(const QString &text);

    QByteArray mOutput;
    int mDepth = 1; // inside <plist>
    // Whether the element opened last holds nothing yet, so that it closes as <name/>.
    bool mOpenIsEmpty = false;
};

} // namespace platform
