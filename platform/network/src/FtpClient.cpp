/*
 * Lists folders, creates directories and uploads files over FTP, with blocking calls into libcurl.
 * An operation checks the names it is given, builds a Transfer with an address and its extra
 * options, and passes it to perform, which opens a new handle, runs it and stores the answer,
 * reply code and entry path in that Transfer. Listings are then turned into FtpEntry values by
 * parseMlsd or parseList. Operations share mCancelled, which the progress callback reads to stop a
 * running one.
 */
#include "platform/network/FtpClient.h"

#include "CurlLibrary.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace platform {

namespace {

// Carriage return and line feed are among these; either could end an FTP command early and make
// the rest of the name a command of its own.
bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

Error invalidName(const QString &name)
{
    return Error::make(kFtpClientErrorDomain, kFtpInvalidNameCode, QStringLiteral("“%1” cannot be a name on the server.").arg(name));
}

// "rwx" triples of a Unix mode, after the type character.
QString permissionsOf(QChar type, int mode)
{
    // For 'd' and 0755 the shifts 6, 3 and 0 pick out 7, 5 and 5, giving "drwxr-xr-x".
    QString text(type);
    for (int shift = 6; shift >= 0; shift -= 3) {
        text += (mode >> shift) & 4 ? QLatin1Char('r') : QLatin1Char('-');
        text += (mode >> shift) & 2 ? QLatin1Char('w') : QLatin1Char('-');
        text += (mode >> shift) & 1 ? QLatin1Char('x') : QLatin1Char('-');
    }
    return text;
}

QList<QByteArray> linesOf(const QByteArray &answer)
{
    QList<QByteArray> lines;
    for (QByteArray line : answer.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

// What follows the first count fields (runs of spaces between them) of line.
QString afterFields(const QString &line, int count)
{
    // With count 2, "a  b  my file" gives "my file"; splitting and rejoining would lose repeated
    // spaces inside a name.
    qsizetype at = 0;
    for (int field = 0; field < count; ++field) {
        while (at < line.size() && line[at] == QLatin1Char(' '))
            ++at;
        while (at < line.size() && line[at] != QLatin1Char(' '))
            ++at;
    }
    while (at < line.size() && line[at] == QLatin1Char(' '))
        ++at;
    return line.mid(at);
}

bool isDotEntry(const QString &name)
{
    return name == QLatin1String(".") || name == QLatin1String("..");
}

} // namespace

// One run of perform: address and configure go in; received, entryPath and replyCode come out.
// progress is borrowed and must stay valid until perform returns.
struct FtpClient::Transfer
{
    explicit Transfer(QByteArray to, std::function<void(CURL *)> setUp = {})
        : address(std::move(to)), configure(std::move(setUp))
    {
    }

    QByteArray address;
    std::function<void(CURL *)> configure;
    const Progress *progress = nullptr;
    QByteArray received;
    QString entryPath;
    long replyCode = 0;
};

FtpClient::FtpClient(FtpServer server)
    : mServer(std::move(server))
{
    initialiseCurl();
}

// Holds for names going to the server and for names it lists; the parsers drop entries that fail,
// such as ".." or "a/b".
bool FtpClient::isSafeComponent(const QString &name)
{
    return !name.isEmpty() && !isDotEntry(name) && !name.contains(QLatin1Char('/')) && !hasControlCharacter(name);
}

// Folder "/srv/my files" with file "a.txt" gives the path "/%2Fsrv/my%20files/a.txt". The %2F
// makes libcurl start at the root; without it the path is relative to the login folder. An empty
// file leaves a final slash, which stands for the folder itself.
QByteArray FtpClient::addressOf(const QString &folder, const QString &file) const
{
    // An IPv6 address stands in brackets; a host name in its ASCII form.
    const QByteArray host = mServer.host.contains(QLatin1Char(':')) ? '[' + mServer.host.toLatin1() + ']' : QUrl::toAce(mServer.host);
    QByteArray address = "ftp://" + host + ':' + QByteArray::number(mServer.port) + '/';
    if (folder.startsWith(QLatin1Char('/')))
        address += "%2F";
    for (const QString &component : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        address += QUrl::toPercentEncoding(component) + '/';
    return address + QUrl::toPercentEncoding(file);
}

Error FtpClient::perform(Transfer &transfer)
{
    // Clears a cancel left from an earlier operation, which would stop this one at its first
    // progress call.
    mCancelled.store(false);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return Error::make(kFtpClientErrorDomain, CURLE_FAILED_INIT, QStringLiteral("The FTP connection could not be set up."));
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray user = mServer.user.toUtf8();
    CURL *handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, transfer.address.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, mServer.password.constData());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, instead of going on in
    // plain text.
    if (mServer.explicitTls)
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    // The plus turns the lambda into a plain function pointer, which a variadic call needs; the
    // Transfer reaches it as context.
    curl_easy_setopt(
        handle, CURLOPT_WRITEFUNCTION, +[](char *data, size_t size, size_t count, void *context) {
            static_cast<Transfer *>(context)->received.append(data, qsizetype(size * count));
            return size * count;
        });
    const auto progress = [this, &transfer](curl_off_t sent, curl_off_t total) {
        if (mCancelled.load())
            return false;
        return !transfer.progress || !*transfer.progress || (*transfer.progress)(sent, total);
    };
    using ProgressCheck = decltype(progress);
    // Progress calls are off by default, and without them a cancel would go unnoticed.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(
        handle, CURLOPT_XFERINFOFUNCTION, +[](void *context, curl_off_t, curl_off_t, curl_off_t total, curl_off_t sent) {
            return (*static_cast<const ProgressCheck *>(context))(sent, total) ? 0 : 1;
        });
    if (transfer.configure)
        transfer.configure(handle);
    const CURLcode code = curl_easy_perform(handle);
    // Read on failure too: list decides by it whether to try again.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &transfer.replyCode);
    // The string belongs to the handle, so it is copied before the handle is freed.
    const char *entryPath = nullptr;
    if (curl_easy_getinfo(handle, CURLINFO_FTP_ENTRY_PATH, &entryPath) == CURLE_OK && entryPath)
        transfer.entryPath = QString::fromUtf8(entryPath);
    if (code == CURLE_OK)
        return {};
    const QString description = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code)).trimmed();
    return Error(kFtpClientErrorDomain, code, { { kLocalizedDescriptionKey, description }, { kFtpReplyCodeKey, qint64(transfer.replyCode) } });
}

// Logs in without listing anything; the answer is the folder the server starts the session in, and
// empty when the server did not tell it.
Result<QString> FtpClient::homeDirectory()
{
    Transfer transfer(addressOf({}), [](CURL *handle) { curl_easy_setopt(handle, CURLOPT_NOBODY, 1L); });
    if (Error error = perform(transfer))
        return error;
    return transfer.entryPath;
}

Result<QList<FtpEntry>> FtpClient::list(const QString &folder)
{
    if (hasControlCharacter(folder))
        return invalidName(folder);
    Transfer transfer(addressOf(folder), [](CURL *handle) { curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "MLSD"); });
    Error error = perform(transfer);
    if (!error)
        return parseMlsd(transfer.received);
    // 500 to 502: the server does not know the command.
    if (transfer.replyCode < 500 || transfer.replyCode > 502)
        return error;
    // A 550 for a missing folder has already been returned as an error; only a 500, 501 or 502
    // gets here. The new Transfer keeps any bytes of the first try out of the LIST answer.
    Transfer plain(addressOf(folder));
    if (Error listError = perform(plain))
        return listError;
    return parseList(plain.received);
}

Error FtpClient::createDirectory(const QString &parent, const QString &name)
{
    if (!isSafeComponent(name) || hasControlCharacter(parent))
        return invalidName(name);
    QString path = parent;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // Parent "/srv" and name "new" give "MKD /srv/new"; an empty parent gives "MKD new", relative
    // to the login folder. The text is sent as it stands, hence the check for control characters
    // above.
    const QByteArray command = "MKD " + (path + name).toUtf8();
    // libcurl keeps only a pointer to the list, so it must live until perform returns.
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> commands(curl_slist_append(nullptr, command.constData()),
                                                                               curl_slist_free_all);
    Transfer transfer(addressOf({}), [&commands](CURL *handle) {
        curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(handle, CURLOPT_QUOTE, commands.get());
    });
    return perform(transfer);
}

Error FtpClient::upload(const QString &localFile, const QString &folder, const QString &name, const Progress &progress)
{
    if (!isSafeComponent(name) || hasControlCharacter(folder))
        return invalidName(name);
    QFile source(localFile);
    if (!source.open(QIODevice::ReadOnly))
        return Error(kFtpClientErrorDomain, CURLE_READ_ERROR,
                     { { kLocalizedDescriptionKey, source.errorString() }, { kFilePathErrorKey, localFile } });
    Transfer transfer(addressOf(folder, name), [&source](CURL *handle) {
        curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size()));
        curl_easy_setopt(handle, CURLOPT_READDATA, &source);
        curl_easy_setopt(
            handle, CURLOPT_READFUNCTION, +[](char *buffer, size_t size, size_t count, void *context) {
                const qint64 read = static_cast<QFile *>(context)->read(buffer, qint64(size * count));
                return read < 0 ? size_t(CURL_READFUNC_ABORT) : size_t(read);
            });
    });
    transfer.progress = &progress;
    return perform(transfer);
}

// "type=dir;unix.mode=0755; my photos" is cut at the first space, so the name keeps its own
// spaces, and the entry becomes "my photos" with "drwxr-xr-x".
QList<FtpEntry> FtpClient::parseMlsd(const QByteArray &answer)
{
    QList<FtpEntry> entries;
    for (const QByteArray &line : linesOf(answer)) {
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        const QString name = QString::fromUtf8(line.mid(space + 1));
        QString type;
        // -1 marks a mode not told; files then show as 0644, folders and links as 0755.
        int mode = -1;
        for (const QByteArray &fact : line.left(space).split(';')) {
            const qsizetype equals = fact.indexOf('=');
            const QByteArray key = fact.left(equals).toLower();
            const QByteArray value = fact.mid(equals + 1);
            if (key == "type")
                type = QString::fromUtf8(value).toLower();
            else if (key == "unix.mode")
                mode = value.toInt(nullptr, 8);
        }
        if (type == QLatin1String("cdir") || type == QLatin1String("pdir") || !isSafeComponent(name))
            continue;
        const bool link = type.contains(QLatin1String("symlink")) || type.contains(QLatin1String("slink"));
        const QChar typeCharacter = link ? QLatin1Char('l') : type == QLatin1String("dir") ? QLatin1Char('d')
                                                                                           : QLatin1Char('-');
        entries.append({ name, permissionsOf(typeCharacter, mode < 0 ? (typeCharacter == QLatin1Char('-') ? 0644 : 0755) : mode) });
    }
    return entries;
}

// Each line is read as Unix or DOS style; one that fits neither, such as "total 12", leaves name
// empty and is dropped by isSafeComponent.
QList<FtpEntry> FtpClient::parseList(const QByteArray &answer)
{
    QList<FtpEntry> entries;
    for (const QByteArray &line : linesOf(answer)) {
        const QString text = QString::fromUtf8(line);
        const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString name;
        QString permissions;
        if (!text.isEmpty() && QStringLiteral("-dlcbps").contains(text[0]) && fields.size() >= 9 && fields[0].size() >= 10) {
            // Unix: permissions, links, owner, group, size, month, day, time or year, name; a
            // link's name is followed by " -> " and its target.
            permissions = fields[0].left(10);
            // Eight fields come before the name; a name such as "my file.txt" spans two fields and
            // is kept whole.
            name = afterFields(text, 8);
            if (text[0] == QLatin1Char('l'))
                name = name.section(QStringLiteral(" -> "), 0, 0);
        } else if (fields.size() >= 4 && text[0].isDigit()) {
            // DOS: date, time, <DIR> or size, name.
            permissions = fields[2] == QLatin1String("<DIR>") ? permissionsOf(QLatin1Char('d'), 0755) : permissionsOf(QLatin1Char('-'), 0644);
            name = afterFields(text, 3);
        }
        if (!isSafeComponent(name))
            continue;
        entries.append({ name, permissions });
    }
    return entries;
}

} // namespace platform
