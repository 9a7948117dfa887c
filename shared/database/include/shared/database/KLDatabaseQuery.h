#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// A piece of SQL and the values bound to its "?" parameters, in order. User
// text only ever travels as a parameter, never in the text.
class KLDatabaseQuery
{
public:
    KLDatabaseQuery() = default;
    explicit KLDatabaseQuery(QString text, QVariantList parameters = {})
        : mText(std::move(text)), mParameters(std::move(parameters))
    {
    }

    const QString &text() const { return mText; }
    const QVariantList &parameters() const { return mParameters; }
    bool isEmpty() const { return mText.isEmpty(); }

    KLDatabaseQuery &append(const QString &text)
    {
        mText += text;
        return *this;
    }
    KLDatabaseQuery &append(const KLDatabaseQuery &other)
    {
        mText += other.mText;
        mParameters += other.mParameters;
        return *this;
    }
    KLDatabaseQuery &bind(const QVariant &value)
    {
        mParameters.append(value);
        return *this;
    }

    bool operator==(const KLDatabaseQuery &other) const = default;

private:
    QString mText;
    QVariantList mParameters;
};
