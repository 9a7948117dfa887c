#include "XmlPropertyListWriter.h"

#include "PropertyListText.h"

#include <cmath>

namespace platform {

namespace {

QString formatReal(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    if (value == 0 && std::signbit(value))
        return QStringLiteral("-0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

XmlPropertyListWriter::XmlPropertyListWriter() : mXml(&mOutput)
{
    mXml.setAutoFormatting(true);
    mXml.setAutoFormattingIndent(-1); // one tab per level
}

Result<QByteArray> XmlPropertyListWriter::write(const QVariant &value)
{
    XmlPropertyListWriter writer;
    writer.mXml.writeStartDocument();
    writer.mXml.writeDTD(QStringLiteral(
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    writer.mXml.writeStartElement(QStringLiteral("plist"));
    writer.mXml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    if (Error error = PropertyListWalker::walk(value, writer))
        return error;
    writer.mXml.writeEndElement();
    writer.mXml.writeEndDocument();
    return std::move(writer.mOutput);
}

QString XmlPropertyListWriter::formatDate(const QDateTime &utc)
{
    const QDate date = utc.date();
    const QTime time = utc.time();
    QString text = QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", date.year(), date.month(), date.day(),
                                     time.hour(), time.minute(), time.second());
    if (time.msec() != 0)
        text += QString::asprintf(".%03d", time.msec());
    return text + QLatin1Char('Z');
}

QString XmlPropertyListWriter::textProblem(const QString &text) const
{
    return PropertyListText::problem(text, PropertyList::Format::Xml);
}

void XmlPropertyListWriter::integer(qint64 value)
{
    writeTextElement(QStringLiteral("integer"), QString::number(value));
}

void XmlPropertyListWriter::unsignedInteger(quint64 value)
{
    writeTextElement(QStringLiteral("integer"), QString::number(value));
}

void XmlPropertyListWriter::real(double value)
{
    writeTextElement(QStringLiteral("real"), formatReal(value));
}

void XmlPropertyListWriter::boolean(bool value)
{
    mXml.writeEmptyElement(value ? QStringLiteral("true") : QStringLiteral("false"));
}

void XmlPropertyListWriter::string(const QString &value)
{
    writeTextElement(QStringLiteral("string"), value);
}

void XmlPropertyListWriter::data(const QByteArray &value)
{
    writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.toBase64()));
}

void XmlPropertyListWriter::date(const QDateTime &utc)
{
    writeTextElement(QStringLiteral("date"), formatDate(utc));
}

void XmlPropertyListWriter::beginArray(qsizetype)
{
    mXml.writeStartElement(QStringLiteral("array"));
}

void XmlPropertyListWriter::endArray()
{
    mXml.writeEndElement();
}

void XmlPropertyListWriter::beginDictionary(qsizetype)
{
    mXml.writeStartElement(QStringLiteral("dict"));
}

void XmlPropertyListWriter::key(const QString &key)
{
    writeTextElement(QStringLiteral("key"), key);
}

void XmlPropertyListWriter::endDictionary()
{
    mXml.writeEndElement();
}

// XML readers turn a raw carriage return into a line feed; a character reference
// keeps it.
void XmlPropertyListWriter::writeTextElement(const QString &name, const QString &text)
{
    if (!text.contains(QLatin1Char('\r'))) {
        mXml.writeTextElement(name, text);
        return;
    }
    mXml.writeStartElement(name);
    const QStringList segments = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0)
            mXml.writeEntityReference(QStringLiteral("#13"));
        if (!segments[i].isEmpty())
            mXml.writeCharacters(segments[i]);
    }
    mXml.writeEndElement();
}

} // namespace platform
