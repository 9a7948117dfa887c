/*
 * Runs a CUPS scheduler of its own for the print tests, on a free loopback port and with all its
 * files in a temporary folder, and gives it one queue that prints into a PDF file there. The
 * constructor does everything in order: it checks the conditions, writes the configuration, starts
 * cupsd, waits for it to answer and adds the queue. The first step that fails leaves its reason in
 * mReason and ends the set-up. The command-line tools are pointed at this scheduler through
 * CUPS_SERVER, and the destructor stops it.
 */
#include "PrivatePrintServer.h"

#include "testsupport/EventLoopWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A PDF printer whose one filter passes the document through.
const char kPassThroughPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PIXPDF.PPD"
*Manufacturer: "Pixmosa"
*Product: "(Pixmosa Test)"
*ModelName: "Pixmosa test PDF printer"
*ShortNickName: "Pixmosa test PDF"
*NickName: "Pixmosa test PDF printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 pdftopdf"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

// True only if the file could be opened and took the whole text; an existing file is replaced.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Port 0 lets the system pick a free one. The probe closes when the function returns, so that
// cupsd can listen there; a result of 0 means that no port was had.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

PrivatePrintServer::PrivatePrintServer()
{
    if (::geteuid() != 0) {
        mReason = QStringLiteral("the private print server runs as root only (its filters run as lp)");
        return;
    }
    // The search for cupsd is confined to /usr/sbin, the place it is started from below, while
    // lpadmin is looked up in PATH, as it will be when the queue is added.
    if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), { QStringLiteral("/usr/sbin") }).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()) {
        mReason = QStringLiteral("CUPS (cupsd, lpadmin) is not installed");
        return;
    }
    // Made only once the conditions are met. Until then mFolder is null, which is how the path
    // accessors tell that there is nothing to point to.
    mFolder = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/pixmosa-cups-XXXXXX"));
    const quint16 port = freeLoopbackPort();
    if (!mFolder->isValid() || port == 0 || !writeConfiguration(port)) {
        mReason = QStringLiteral("the print server's folder could not be set up");
        return;
    }
    mAddress = QStringLiteral("127.0.0.1:%1").arg(port);
    // Joins the error output to the standard output, so that the reason given when cupsd does not
    // serve contains both.
    mScheduler.setProcessChannelMode(QProcess::MergedChannels);
    // The option -f keeps cupsd in the foreground. Otherwise it would detach itself, and
    // mScheduler could neither watch its state nor stop it.
    mScheduler.start(QStringLiteral("/usr/sbin/cupsd"),
                     { QStringLiteral("-f"), QStringLiteral("-c"), mFolder->filePath(QStringLiteral("conf/cupsd.conf")),
                       QStringLiteral("-s"), mFolder->filePath(QStringLiteral("conf/cups-files.conf")) });
    if (!waitUntilServing())
        mReason = QStringLiteral("cupsd did not serve: ") + QString::fromLocal8Bit(mScheduler.readAll());
    else if (!addQueue())
        mReason = QStringLiteral("the queue could not be added");
}

PrivatePrintServer::~PrivatePrintServer()
{
    // This runs before the members are destroyed, so the scheduler is gone before its temporary
    // folder is. It gets 30 seconds to end by itself and is killed after that; the last wait sees
    // the killed process out.
    if (mScheduler.state() != QProcess::NotRunning) {
        mScheduler.terminate();
        if (!mScheduler.waitForFinished(30000))
            mScheduler.kill();
        mScheduler.waitForFinished();
    }
}

QString PrivatePrintServer::outputFile() const
{
    // Empty if the set-up ended before the folder was made.
    return mFolder ? mFolder->filePath(QStringLiteral("out/job.pdf")) : QString();
}

QString PrivatePrintServer::errorLog() const
{
    return mFolder ? mFolder->filePath(QStringLiteral("log/error_log")) : QString();
}

bool PrivatePrintServer::writeConfiguration(quint16 port)
{
    const QDir root(mFolder->path());
    for (const char *folder : { "conf", "spool/tmp", "cache", "log", "state", "out" })
        root.mkpath(QString::fromLatin1(folder));
    // The scheduler's filters (as lp) reach the spool and write the output.
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    ::chmod(QFile::encodeName(root.filePath(QStringLiteral("spool/tmp"))).constData(), 01777);
    ::chmod(QFile::encodeName(root.filePath(QStringLiteral("out"))).constData(), 0777);
    const QByteArray path = QFile::encodeName(root.path());
    // Requests are taken on the loopback address alone. The policy puts no limit on any operation
    // and no authentication is asked for, so lpadmin can add the queue without a password.
    const QByteArray server = "Listen 127.0.0.1:" + QByteArray::number(port) + "\n"
                                                                               "LogLevel debug\nServerName 127.0.0.1\nBrowsing Off\nDefaultAuthType None\nWebInterface No\n"
                                                                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    // Everything the scheduler writes stays below the temporary folder, while its programs and
    // data come from the installed CUPS. FileDevice must be on, or a queue with a file: address
    // would be refused.
    const QByteArray files = "ServerRoot " + path + "/conf\nRequestRoot " + path + "/spool\nCacheDir " + path
        + "/cache\nStateDir " + path + "/state\nTempDir " + path + "/spool/tmp\nAccessLog " + path
        + "/log/access_log\nErrorLog " + path + "/log/error_log\nPageLog " + path
        + "/log/page_log\nFileDevice Yes\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
          "DocumentRoot /usr/share/cups/doc-root\nSystemGroup root\n";
    return writeText(root.filePath(QStringLiteral("conf/cupsd.conf")), server)
        && writeText(root.filePath(QStringLiteral("conf/cups-files.conf")), files)
        && writeText(root.filePath(QStringLiteral("pdf.ppd")), kPassThroughPpd);
}

bool PrivatePrintServer::waitUntilServing()
{
    if (!mScheduler.waitForStarted())
        return false;
    // Asks lpstat again and again until the scheduler answers. The wait also ends when cupsd has
    // exited, so as not to run to its time limit; the state is therefore checked once more
    // afterwards to tell the two apart.
    return testsupport::processEventsUntil([this] {
               if (mScheduler.state() == QProcess::NotRunning)
                   return true;
               QProcess status;
               QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
               // Without this the question would go to the machine's own print server, whose
               // answer says nothing about this one.
               environment.insert(QStringLiteral("CUPS_SERVER"), mAddress);
               status.setProcessEnvironment(environment);
               status.start(QStringLiteral("lpstat"), { QStringLiteral("-r") });
               status.waitForFinished();
               // A scheduler that is down is reported as "is not running", which does not contain
               // these words.
               return status.readAllStandardOutput().contains("is running");
           })
        && mScheduler.state() == QProcess::Running;
}

bool PrivatePrintServer::addQueue()
{
    QProcess admin;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), mAddress);
    admin.setProcessEnvironment(environment);
    admin.start(QStringLiteral("lpadmin"), { QStringLiteral("-p"), queue(), QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("file://") + outputFile(), QStringLiteral("-P"), mFolder->filePath(QStringLiteral("pdf.ppd")) });
    // The exit code means something only after a normal exit, so that is checked first.
    return admin.waitForFinished() && admin.exitStatus() == QProcess::NormalExit && admin.exitCode() == 0;
}
