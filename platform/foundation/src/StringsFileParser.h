#pragma once

#include <QHash>
#include <QString>

namespace platform {

// Reads the entries of a ".strings" text (the form StringTable describes). On a
// fault it stops and reports the line; what it read before is then not to be used.
class StringsFileParser
{
public:
    explicit StringsFileParser(const QString &text)
        : mText(text)
    {
    }

    bool parse();

    const QHash<QString, QString> &entries() const { return mEntries; }
    const QString &errorMessage() const { return mErrorMessage; }
    int errorLine() const { return mErrorLine; }

private:
    bool atEnd() const { return mPos >= mText.size(); }
    QChar peek(qsizetype ahead = 0) const;
    QChar take();

    // Skips white space and comments; false on a comment left open.
    bool skipSpace();
    bool readEntry();
    bool readToken(const char *what, QString &token);
    bool readQuoted(QString &text);
    bool readEscape(QString &text);
    bool readUnicodeEscape(QString &text);
    bool expect(QChar expected);
    bool fail(const QString &message, int line);

    const QString &mText;
    qsizetype mPos = 0;
    int mLine = 1;
    QHash<QString, QString> mEntries;
    QString mErrorMessage;
    int mErrorLine = 0;
};

} // namespace platform
