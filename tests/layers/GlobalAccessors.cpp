/*
 * Finds the static functions in headers that hand out a shared object and compares them with a
 * fixed list. globalAccessorsUnder takes the headers from treeFiles, drops those isFreeToDefine
 * lets off and searches the code text of the rest; accessorFindings then reports the differences
 * in both directions, and faults in the list's own order. An accessor is identified by file and
 * name together, so moving a header counts as one accessor gone and one new.
 */
#include "GlobalAccessors.h"

#include "LayerRule.h"
#include "SourceText.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace layers {

namespace {

const QString kPlatformRoot = QStringLiteral("platform");

// The source a platform header's facility is defined in:
// platform/network/include/platform/network/HttpClient.h → platform/network/src/HttpClient.cpp.
QString facilitySource(const QString &header)
{
    qsizetype area = header.indexOf(QStringLiteral("/include/"));
    // A private header has no include folder: platform/audio/src/HrtfSet.h is cut at /src/ and
    // gives platform/audio/src/HrtfSet.cpp.
    if (area < 0)
        area = header.indexOf(QStringLiteral("/src/"));
    if (area < 0)
        return {};
    // Folders below include or src are dropped, so the source is looked for directly in the area's
    // src folder, under the header's base name.
    return header.left(area) + QStringLiteral("/src/") + QFileInfo(header).completeBaseName() + QStringLiteral(".cpp");
}

// The cheap tests on the path come first; a source file is read just for platform headers that are
// not start-up files.
bool isFreeToDefine(const QString &root, const QString &header)
{
    if (isStartUpFile(header))
        return true;
    if (!header.startsWith(kPlatformRoot + u'/'))
        return false;
    const QString source = facilitySource(header);
    // An empty path would make the name of the root folder itself, so it is ruled out before
    // reading.
    return !source.isEmpty() && choosesBackend(readSource(root + u'/' + source));
}

QString accessorRow(const GlobalAccessor &accessor)
{
    return QStringLiteral("%1 (%2)").arg(accessor.name, accessor.file);
}

// A strict order: two equal rows are not before each other either way, which lets accessorFindings
// catch a repeated row with the same test as a misplaced one.
bool rowBefore(const GlobalAccessor &a, const GlobalAccessor &b)
{
    return a.file < b.file || (a.file == b.file && a.name < b.name);
}

} // namespace

QList<GlobalAccessor> accessorsInHeader(const QString &file, const QString &text)
{
    // The stretch after static may run over line breaks but not over ; ( ) { or }, so a match
    // stays within one declaration. The name must start at a word boundary and be followed by
    // empty parentheses: fromShared(...) and instanceFor(int key) both fall out. An underscore is
    // not among the name's characters, so the shared_ptr of a return type is passed over and the
    // search goes on to the function's name.
    static const QRegularExpression accessor(
        QStringLiteral(R"(\bstatic\s+[^;(){}]*?\b(shared[A-Za-z0-9]*|instance)\s*\(\s*\))"));
    QList<GlobalAccessor> accessors;
    for (auto match = accessor.globalMatch(codeOnly(text)); match.hasNext();)
        accessors.append({ file, match.next().captured(1) });
    return accessors;
}

bool choosesBackend(const QString &source)
{
    // The angle bracket is part of the pattern, so a mention of loadBackend without template
    // arguments does not count.
    static const QRegularExpression loader(QStringLiteral(R"(\bloadBackend\s*<)"));
    return loader.match(codeOnly(source)).hasMatch();
}

bool isStartUpFile(const QString &file)
{
    // Whole paths relative to the root are compared. If one of these headers moves, its accessors
    // are reported as new until the path here follows.
    static const QStringList startUp = {
        QStringLiteral("app/shell/include/app/shell/KLMainProcess.h"),
        QStringLiteral("helper/shell/include/helper/shell/KLHelperProcess.h"),
        QStringLiteral("shared/appservices/include/shared/appservices/KLAppServices.h"),
    };
    return startUp.contains(file);
}

QList<GlobalAccessor> globalAccessorsUnder(const QString &root)
{
    QList<GlobalAccessor> accessors;
    // The paths come back relative to root. They are stored that way, to match the rows of the
    // allowed list, and need root in front again for reading.
    for (const QString &path : treeFiles(root, { QStringLiteral("*.h") })) {
        if (!isFreeToDefine(root, path))
            accessors += accessorsInHeader(path, readSource(root + u'/' + path));
    }
    return accessors;
}

QStringList accessorFindings(const QList<GlobalAccessor> &accessors, const QList<GlobalAccessor> &allowed)
{
    QStringList findings;
    for (const GlobalAccessor &accessor : accessors) {
        if (!allowed.contains(accessor))
            findings.append(accessorRow(accessor)
                            + QStringLiteral(": a new global accessor: let the program's start-up own the object and hand it in"));
    }
    // An index is used because each row is also compared with the one before it. The two tests are
    // independent, so one row can give two findings.
    for (qsizetype i = 0; i < allowed.size(); ++i) {
        const GlobalAccessor &listed = allowed.at(i);
        if (!accessors.contains(listed))
            findings.append(accessorRow(listed) + QStringLiteral(": an accessor that is gone: take it off"));
        // Looking at the neighbour is enough, since in a sorted list equal rows stand side by
        // side. For a/First, b/sharedThird, b/shared the last row is reported: same file, and
        // sharedThird does not sort before shared.
        if (i > 0 && !rowBefore(allowed.at(i - 1), listed))
            findings.append(accessorRow(listed) + QStringLiteral(": out of order or listed twice: keep the list sorted, one row each"));
    }
    return findings;
}

} // namespace layers

namespace layers {

const QList<GlobalAccessor> &allowedGlobalAccessors()
{
    // Rows sort by path and then name, in QString's case-sensitive order; a row put elsewhere is
    // itself a finding. The name alone is not a key: sharedApplication stands here for two
    // different headers.
    static const QList<GlobalAccessor> allowed = {
        { QStringLiteral("app/export/include/app/export/KLPublishController.h"), QStringLiteral("sharedController") },
        { QStringLiteral("app/imageeditor/include/app/imageeditor/KLDocumentPasteboardCache.h"), QStringLiteral("sharedCache") },
        { QStringLiteral("app/inspectors/include/app/inspectors/KLCustomColorWellController.h"), QStringLiteral("sharedColorPanel") },
        { QStringLiteral("app/mainwindow/include/app/mainwindow/KLMainWindowContentFactory.h"), QStringLiteral("shared") },
        { QStringLiteral("app/organize/include/app/organize/KLOrganizeErrorHandler.h"), QStringLiteral("sharedOrganizerErrorHandler") },
        { QStringLiteral("app/shell/include/app/shell/KLApplicationExt.h"), QStringLiteral("sharedApplication") },
        { QStringLiteral("app/update/include/app/update/KLUpdateHandler.h"), QStringLiteral("sharedHandler") },
        { QStringLiteral("frameworks/capturekit/include/QFCaptureKit/QFAudioSession.h"), QStringLiteral("sharedSession") },
        { QStringLiteral("frameworks/coreaudiokit/include/QFCoreAudioKit/QFAudioDeviceMonitor.h"), QStringLiteral("sharedDeviceMonitor") },
        { QStringLiteral("frameworks/reachability/include/QFReachability/QFReachability.h"), QStringLiteral("sharedReachability") },
        { QStringLiteral("platform/audio/src/HrtfSet.h"), QStringLiteral("shared") },
        { QStringLiteral("platform/foundation/include/platform/foundation/ClassRegistry.h"), QStringLiteral("shared") },
        { QStringLiteral("platform/ipc/include/platform/ipc/LinkPoller.h"), QStringLiteral("instance") },
        { QStringLiteral("platform/system/include/platform/system/SystemShortcuts.h"), QStringLiteral("shared") },
        { QStringLiteral("platform/system/include/platform/system/Workspace.h"), QStringLiteral("shared") },
        { QStringLiteral("platform/ui/src/ResponderRegistry.h"), QStringLiteral("instance") },
        { QStringLiteral("shared/accounts/include/shared/accounts/KLAccountsManager.h"), QStringLiteral("sharedAccountsManager") },
        { QStringLiteral("shared/accounts/include/shared/accounts/KLPublishRequestProcessor.h"), QStringLiteral("sharedRequestProcessor") },
        { QStringLiteral("shared/analytics/include/shared/analytics/KLAnalyticsManager.h"), QStringLiteral("sharedAnalyticsManager") },
        { QStringLiteral("shared/annotations/include/shared/annotations/KLNumberStyleGenerator.h"), QStringLiteral("sharedInstance") },
        { QStringLiteral("shared/appservices/include/shared/appservices/KLAlertPresenter.h"), QStringLiteral("sharedPresenter") },
        { QStringLiteral("shared/appservices/include/shared/appservices/KLAlertQueue.h"), QStringLiteral("sharedAlertQueue") },
        { QStringLiteral("shared/appservices/include/shared/appservices/KLAppStatus.h"), QStringLiteral("sharedAppStatus") },
        { QStringLiteral("shared/capturedocuments/include/shared/capturedocuments/KLDocumentSerializeService.h"), QStringLiteral("sharedService") },
        { QStringLiteral("shared/capturedocuments/include/shared/capturedocuments/KLEngine.h"), QStringLiteral("sharedEngine") },
        { QStringLiteral("shared/capturedocuments/include/shared/capturedocuments/KLOrganizerDocuments.h"), QStringLiteral("sharedOrganizer") },
        { QStringLiteral("shared/database/include/shared/database/KLDatabaseInterface.h"), QStringLiteral("sharedDatabaseInterface") },
        { QStringLiteral("shared/defaults/include/shared/defaults/KLHotKeyBindings.h"), QStringLiteral("shared") },
        { QStringLiteral("shared/documents/include/shared/documents/KLOrganizerUpdates.h"), QStringLiteral("sharedOrganizer") },
        { QStringLiteral("shared/interaction/include/shared/interaction/KLEventManager.h"), QStringLiteral("sharedEventManager") },
        { QStringLiteral("shared/interaction/include/shared/interaction/KLGuideLinesManager.h"), QStringLiteral("sharedInstance") },
        { QStringLiteral("shared/library/include/shared/library/KLOrganizerHandler.h"), QStringLiteral("sharedOrganizerHandler") },
        { QStringLiteral("shared/movie/include/shared/movie/KLMovieDocuments.h"), QStringLiteral("shared") },
        { QStringLiteral("shared/movierender/include/shared/movierender/KLAudioTrackSampleCache.h"), QStringLiteral("sharedAudioSampleCache") },
        { QStringLiteral("shared/ui/include/shared/ui/KLApplication.h"), QStringLiteral("sharedApplication") },
        { QStringLiteral("shared/ui/include/shared/ui/KLWindowPool.h"), QStringLiteral("sharedWindowPool") },
    };
    return allowed;
}

} // namespace layers
