#include "shared/accounts/KLSSHAdditions.h"

#include "platform/system/ToolRunner.h"

#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

Q_LOGGING_CATEGORY(lcSsh, "pixmosa.accounts.ssh")

QString triplet(int digit, QChar special, bool hasSpecial)
{
    QString rights;
    rights += QChar(digit & 4 ? u'r' : u'-');
    rights += QChar(digit & 2 ? u'w' : u'-');
    rights += QChar(digit & 1 ? u'x' : u'-');
    if (hasSpecial)
        rights[2] = (digit & 1) ? special : special.toUpper();
    return rights;
}

} // namespace

bool KLSSHAdditions::containsString(const QString &text, const QString &substring, bool caseInsensitive)
{
    return !substring.isEmpty() && text.contains(substring, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool KLSSHAdditions::beginsWithString(const QString &text, const QString &prefix)
{
    return !prefix.isEmpty() && text.startsWith(prefix, Qt::CaseInsensitive);
}

QString KLSSHAdditions::clockStringFromInteger(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString KLSSHAdditions::objectTypeFromOctalRepresentation(const QString &typeDigits)
{
    static const QHash<QString, QString> types = {
        { QStringLiteral("01"), QStringLiteral("p") },
        { QStringLiteral("02"), QStringLiteral("c") },
        { QStringLiteral("04"), QStringLiteral("d") },
        { QStringLiteral("06"), QStringLiteral("b") },
        { QStringLiteral("010"), QStringLiteral("-") },
        { QStringLiteral("012"), QStringLiteral("l") },
        { QStringLiteral("014"), QStringLiteral("s") },
        { QStringLiteral("016"), QStringLiteral("D") },
    };
    return types.value(typeDigits, QStringLiteral("-"));
}

QString KLSSHAdditions::stringRepresentationOfOctalMode(const QString &octalMode)
{
    const qsizetype length = octalMode.size();
    if (length != 4 && length != 6 && length != 7)
        return {};
    const QString rights = octalMode.right(3);
    const int special = octalMode.at(length - 4).digitValue();
    const QString type = length == 4 ? QStringLiteral(" ") : objectTypeFromOctalRepresentation(octalMode.left(length - 4));
    return type + triplet(rights.at(0).digitValue(), u's', special & 4) + triplet(rights.at(1).digitValue(), u's', special & 2)
        + triplet(rights.at(2).digitValue(), u't', special & 1);
}

QString KLSSHAdditions::stringByExpandingTildeInRemotePath(const QString &path, const QString &home)
{
    if (!path.startsWith(u'~'))
        return path;
    if (path == QLatin1String("~"))
        return home;
    if (path.startsWith(QLatin1String("~/")))
        return home + path.mid(1);
    const QString parent = home.left(home.lastIndexOf(u'/'));
    const qsizetype slash = path.indexOf(u'/');
    if (slash < 0)
        return parent + u'/' + path.mid(1);
    return parent + u'/' + path.mid(1, slash - 1) + path.mid(slash);
}

QString KLSSHAdditions::descriptiveSizeString(const QString &bytes)
{
    bool ok = false;
    const qint64 count = bytes.toLongLong(&ok);
    if (!ok || count == 0)
        return bytes;
    if (count < 1024)
        return bytes + QStringLiteral(" B  ");
    if (count < 1024 * 1024)
        return QStringLiteral("%1 KB  ").arg(count / 1024 + (count % 1024 > 512 ? 1 : 0));
    const double megabytes = double(count / (1024 * 1024)) + double(count % (1024 * 1024) / 1024) / 1024.0;
    return QStringLiteral("%1 MB  ").arg(megabytes, 0, 'f', 2);
}

QString KLSSHAdditions::escapedPathString(const QString &path)
{
    QString escaped;
    for (const QChar c : path) {
        if (c == u' ' || c == u'"' || c == u'\'' || c == u'[' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return escaped.toUtf8().size() > 1023 ? path : escaped;
}

QString KLSSHAdditions::stringWithBytesOfUnknownEncoding(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Every byte is a character of Windows-1252 but five; ISO 8859-1 takes those.
    for (const char *encoding : { "windows-1252", "ISO-8859-1" }) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        if (!decoder.isValid())
            continue;
        const QString decoded = decoder(bytes);
        if (!decoder.hasError())
            return decoded;
    }
    return QString::fromLatin1(bytes);
}

QStringList KLSSHAdditions::splitArguments(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[ \\t\\r\\n]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

QString KLSSHAdditions::typeForChar(QChar type)
{
    switch (type.unicode()) {
    case '-': return QStringLiteral("file");
    case 'D': return QStringLiteral("door");
    case 'b': return QStringLiteral("block special");
    case 'c': return QStringLiteral("char special");
    case 'd': return QStringLiteral("directory");
    case 'l': return QStringLiteral("symbolic link");
    case 'p': return QStringLiteral("named pipe");
    case 's': return QStringLiteral("socket");
    default: return QStringLiteral("unknown");
    }
}

// The client is the one on PATH, never one a setting names.
int KLSSHAdditions::sshversion()
{
    const std::optional<platform::ToolRunner::Output> ran = platform::ToolRunner::run(QStringLiteral("ssh"), { QStringLiteral("-V") }, std::chrono::seconds(10));
    if (!ran) {
        qCInfo(lcSsh) << "no ssh client on PATH answered -V";
        return -1;
    }
    return sshVersionOfOutput(ran->standardError.left(1024));
}

int KLSSHAdditions::sshVersionOfOutput(const QByteArray &output)
{
    if (output.contains("SSH Secure Shell"))
        return 255;
    const qsizetype underscore = output.indexOf('_');
    bool isNumber = false;
    const double version = underscore < 0 ? 0 : output.mid(underscore + 1, 3).toDouble(&isNumber);
    if (!output.startsWith("OpenSSH_") || !isNumber) {
        qCWarning(lcSsh).noquote() << "an ssh client of no known kind:" << QString::fromLatin1(output.left(80)).trimmed();
        return -1;
    }
    return version < 3.5 ? 0 : version < 3.9 ? 1
                                             : 2;
}
