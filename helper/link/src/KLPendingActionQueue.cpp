/*
 * Stores calls for the main application as numbered files and replays them in the order of their
 * numbers. The folder is the only state: each query reads it afresh, and a file's suffix tells
 * whether its call is waiting, handed over or unreadable. add() and readEntry() check arguments by
 * the same rules, so a file is held to what was demanded when it was queued. After delivery
 * retire() deletes the file or marks it as handed over; confirmKept() later deletes such a file,
 * and offerHandedAgain() makes it wait again.
 */
#include "helper/link/KLPendingActionQueue.h"

#include "KLLinkLogging.h"

#include "shared/records/KLCaptureResult.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/records/KLRecordError.h"
#include "shared/records/KLRecordingResult.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtilities.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

using Call = KLPendingActionQueue::Call;
using Kind = platform::PropertyList::Kind;

// A waiting file's name ends in this suffix; the other two are appended to it.
// "000000000007.plist.handed" therefore no longer matches "*.plist", and cutting off the last
// suffix gives back the waiting name.
const QString kFileSuffix = QStringLiteral(".plist");
const QString kUnreadableSuffix = QStringLiteral(".unreadable");
const QString kHandedSuffix = QStringLiteral(".handed");
// Padding with zeros makes the order by name the order by number; without it "10" would sort
// before "9".
constexpr int kFileNumberWidth = 12;

// Pairs calls with operations for both directions of lookup. A new call needs a row here, or its
// file would be set aside as "no such call" when it is read back.
const struct
{
    Call call;
    const QString &selector;
} kCalls[] = {
    { Call::CaptureDidEndWithInfo, KLOwnerOperations::kCaptureDidEndWithInfo },
    { Call::CaptureDidEndWithImage, KLOwnerOperations::kCaptureDidEndWithImage },
    { Call::RecordingDidEndWithInfo, KLOwnerOperations::kRecordingDidEndWithInfo },
    { Call::ImportItems, KLOwnerOperations::kImportItems },
    { Call::OpenActiveBrowserURL, KLOwnerOperations::kOpenActiveBrowserURL },
    { Call::CaptureURLFromActiveBrowser, KLOwnerOperations::kCaptureURLFromActiveBrowser },
    { Call::Preferences, KLOwnerOperations::kPreferences },
    { Call::ManualUpdate, KLOwnerOperations::kManualUpdate },
    { Call::AboutKelvano, KLOwnerOperations::kAboutKelvano },
};

bool isArrayOfStrings(const QVariant &value)
{
    if (platform::PropertyList::kindOf(value) != Kind::Array)
        return false;
    const QVariantList items = value.toList();
    // An empty array passes, because all_of() holds when there are no items.
    return std::all_of(items.cbegin(), items.cend(),
                       [](const QVariant &item) { return platform::PropertyList::kindOf(item) == Kind::String; });
}

// Why the arguments do not fit the call; empty when they do.
QString argumentProblem(Call call, const std::optional<QVariantList> &arguments)
{
    switch (call) {
    case Call::OpenActiveBrowserURL:
    case Call::CaptureURLFromActiveBrowser:
        // A missing list and an empty one count as the same; add() stores no list when there are
        // no arguments.
        return arguments && !arguments->isEmpty() ? QStringLiteral("it takes no arguments") : QString();
    default:
        break;
    }
    // The calls left all take exactly one argument, so first() below has an element to return.
    if (!arguments || arguments->size() != 1)
        return QStringLiteral("it takes one argument");
    const QVariant &argument = arguments->first();
    switch (call) {
    // The record's own parser serves as the check, and its error text becomes the reason reported.
    case Call::CaptureDidEndWithInfo: {
        const auto result = KLCaptureResult::fromPropertyList(argument);
        return result ? QString() : result.error().localizedDescription();
    }
    case Call::CaptureDidEndWithImage: {
        const auto image = KLCaptureImage::fromPropertyList(argument);
        return image ? QString() : image.error().localizedDescription();
    }
    case Call::RecordingDidEndWithInfo: {
        const auto result = KLRecordingResult::fromPropertyList(argument);
        return result ? QString() : result.error().localizedDescription();
    }
    case Call::ImportItems:
        return isArrayOfStrings(argument) ? QString() : QStringLiteral("its argument is not a list of paths");
    case Call::Preferences:
    case Call::ManualUpdate:
    case Call::AboutKelvano:
        return platform::PropertyList::kindOf(argument) == Kind::Integer ? QString()
                                                                         : QStringLiteral("its argument is not a tag");
    // Already answered by the first switch; named again so that this one lists each call and a
    // compiler can point out one added later.
    case Call::OpenActiveBrowserURL:
    case Call::CaptureURLFromActiveBrowser:
        break;
    }
    return {};
}

} // namespace

QStringList KLPendingActionQueue::Entry::captureIdentifiers() const
{
    if (call != Call::CaptureDidEndWithInfo && call != Call::CaptureDidEndWithImage)
        return {};
    // value(0) gives an invalid variant, not a failed access, when the list is empty.
    const QVariant argument = action.argumentList.value_or(QVariantList()).value(0);
    QList<KLCaptureImage> images;
    if (call == Call::CaptureDidEndWithInfo)
        images = KLCaptureResult::fromPropertyList(argument).valueOr({}).images;
    else if (const auto image = KLCaptureImage::fromPropertyList(argument))
        images.append(*image);
    QStringList identifiers;
    // Images without an identifier are skipped. A capture with none at all gives an empty list, so
    // retire() deletes it on delivery, as nothing could confirm it later.
    for (const KLCaptureImage &image : std::as_const(images)) {
        if (image.captureIdentifier)
            identifiers.append(*image.captureIdentifier);
    }
    return identifiers;
}

KLPendingActionQueue::KLPendingActionQueue(QString folder)
    : mFolder(std::move(folder))
{
}

QString KLPendingActionQueue::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/pixmosa/")
        + platform::Bundle::mainBundle().bundleIdentifier() + QStringLiteral("/PendingActions");
}

QString KLPendingActionQueue::selectorForCall(Call call)
{
    for (const auto &entry : kCalls) {
        if (entry.call == call)
            return entry.selector;
    }
    return {};
}

std::optional<KLPendingActionQueue::Call> KLPendingActionQueue::callForSelector(const QString &selector)
{
    for (const auto &entry : kCalls) {
        if (entry.selector == selector)
            return entry.call;
    }
    return std::nullopt;
}

platform::Error KLPendingActionQueue::add(Call call, const QVariantList &arguments)
{
    KLPendingAction action { selectorForCall(call), std::nullopt };
    if (!arguments.isEmpty())
        action.argumentList = arguments;
    // Checked before the disk is touched, so a call with unfit arguments leaves neither a folder
    // nor a file.
    const QString problem = argumentProblem(call, action.argumentList);
    if (!problem.isEmpty())
        return malformedRecordError(QStringLiteral("A pending %1").arg(action.selectorName), problem);
    if (const platform::Error made = platform::FileUtilities::createDirectory(mFolder); !made.isNull())
        return made;
    // Set on each add, so a folder that already existed is narrowed to its owner too.
    QFile::setPermissions(mFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = QDir(mFolder).filePath(nextFileName());
    const platform::Error written
        = platform::PropertyList::writeFile(path, action.toPropertyList(), platform::PropertyList::Format::Binary);
    if (written.isNull())
        qCInfo(lcLink).noquote() << "queued" << action.selectorName << "for the main application";
    return written;
}

QList<KLPendingActionQueue::Entry> KLPendingActionQueue::entries() const
{
    QList<Entry> entries;
    for (const StoredEntry &stored : storedEntries())
        entries.append(stored.entry);
    return entries;
}

// With three calls waiting and the second not delivered, the result is 1 and the files of the
// second and third stay for the next replay.
int KLPendingActionQueue::replay(const Delivery &deliver)
{
    int delivered = 0;
    // Calls queued while one is delivered are replayed too: the folder is read again.
    for (QList<StoredEntry> waiting = storedEntries(); !waiting.isEmpty(); waiting = storedEntries()) {
        for (const StoredEntry &stored : waiting) {
            if (!deliver(stored.entry)) {
                qCInfo(lcLink).noquote() << stored.entry.action.selectorName << "was not delivered; it waits";
                return delivered;
            }
            // Going on with a file that could not be moved away would let the next reading find it
            // and deliver it again without end.
            if (!retire(stored))
                return delivered;
            ++delivered;
        }
    }
    return delivered;
}

bool KLPendingActionQueue::retire(const StoredEntry &stored) const
{
    const QString path = QDir(mFolder).filePath(stored.fileName);
    // Only a capture with identified images can be confirmed later, so any other call is deleted
    // at once.
    const bool handed = !stored.entry.captureIdentifiers().isEmpty();
    if (handed ? QFile::rename(path, path + kHandedSuffix) : QFile::remove(path))
        return true;
    // Kept waiting, it would be delivered twice.
    qCWarning(lcLink).noquote() << "a delivered call stays queued:" << stored.fileName;
    return false;
}

// One shared identifier is enough here, while confirmKept() asks for all of them. Handed-over
// calls do not count as waiting.
bool KLPendingActionQueue::isWaiting(const QStringList &captureIdentifiers) const
{
    const QList<StoredEntry> waiting = storedEntries();
    return std::any_of(waiting.cbegin(), waiting.cend(), [&](const StoredEntry &stored) {
        const QStringList held = stored.entry.captureIdentifiers();
        return std::any_of(held.cbegin(), held.cend(), [&](const QString &id) { return captureIdentifiers.contains(id); });
    });
}

void KLPendingActionQueue::confirmKept(const QStringList &captureIdentifiers)
{
    const QDir folder(mFolder);
    // Waiting calls are looked at too, since a call whose answer timed out stays queued although
    // its images may have arrived.
    for (const QList<StoredEntry> &entries : { storedEntries(), handedEntries() }) {
        for (const StoredEntry &stored : entries) {
            const QStringList held = stored.entry.captureIdentifiers();
            // The test for an empty list matters: all_of() is true for no items, so without it
            // calls that hold no images would be deleted. A capture of images A and B stays when
            // only A is given; both have to come in the same call.
            const bool kept = !held.isEmpty()
                && std::all_of(held.cbegin(), held.cend(), [&](const QString &id) { return captureIdentifiers.contains(id); });
            if (kept && QFile::remove(folder.filePath(stored.fileName)))
                qCInfo(lcLink).noquote() << "the library holds the capture of" << stored.fileName;
        }
    }
}

void KLPendingActionQueue::offerHandedAgain()
{
    const QDir folder(mFolder);
    for (const StoredEntry &stored : handedEntries()) {
        // "000000000007.plist.handed" becomes "000000000007.plist" again. The call keeps its
        // number and so returns to its place ahead of newer ones.
        const QString name = stored.fileName.chopped(kHandedSuffix.size());
        // QFile::rename() does not overwrite, so the call stays handed over if a file of that name
        // exists.
        if (!QFile::rename(folder.filePath(stored.fileName), folder.filePath(name)))
            qCWarning(lcLink).noquote() << "a handed-over call could not be offered again:" << stored.fileName;
    }
}

QList<KLPendingActionQueue::StoredEntry> KLPendingActionQueue::handedEntries() const
{
    QList<StoredEntry> handed;
    const QDir folder(mFolder);
    const QStringList names = folder.entryList({ QStringLiteral("*") + kFileSuffix + kHandedSuffix }, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // A file that cannot be read is skipped and keeps its name; only storedEntries() renames
        // such files.
        if (std::optional<Entry> entry = readEntry(folder.filePath(name)))
            handed.append({ name, std::move(*entry) });
    }
    return handed;
}

// Reading can change the folder although the method is const: a file that fails the checks is
// renamed, so the next reading passes it by. entries(), isEmpty() and isWaiting() have this effect
// as well.
QList<KLPendingActionQueue::StoredEntry> KLPendingActionQueue::storedEntries() const
{
    QList<StoredEntry> stored;
    const QDir folder(mFolder);
    // Sorting by name puts the lowest number, the oldest call, first.
    const QStringList names = folder.entryList({ QStringLiteral("*") + kFileSuffix }, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (std::optional<Entry> entry = readEntry(folder.filePath(name))) {
            stored.append({ name, std::move(*entry) });
            continue;
        }
        QFile::rename(folder.filePath(name), folder.filePath(name + kUnreadableSuffix));
    }
    return stored;
}

std::optional<KLPendingActionQueue::Entry> KLPendingActionQueue::readEntry(const QString &path) const
{
    const platform::Result<QVariant> list = platform::PropertyList::readFile(path);
    const platform::Result<KLPendingAction> action
        = list ? KLPendingAction::fromPropertyList(*list) : platform::Result<KLPendingAction>(list.error());
    if (!action) {
        qCWarning(lcLink).noquote() << "set aside a queued call that cannot be read:" << path << "-"
                                    << action.error().localizedDescription();
        return std::nullopt;
    }
    const std::optional<Call> call = callForSelector(action->selectorName);
    // The arguments are checked again because the file may have changed since add() wrote it.
    const QString problem = call ? argumentProblem(*call, action->argumentList) : QStringLiteral("no such call");
    if (!problem.isEmpty()) {
        qCWarning(lcLink).noquote() << "set aside a queued" << action->selectorName << "-" << problem;
        return std::nullopt;
    }
    // The call is known at this point, since an unknown selector has set a problem text and
    // returned above.
    return Entry { *call, *action };
}

QString KLPendingActionQueue::nextFileName() const
{
    // Handed-over and unreadable files count too, as they keep their numbers: reusing one would
    // block a handed-over call from getting its old name back.
    const QStringList names = QDir(mFolder).entryList(QDir::Files, QDir::Name);
    qint64 last = 0;
    for (const QString &name : names)
        last = std::max(last, name.section(QLatin1Char('.'), 0, 0).toLongLong());
    return QStringLiteral("%1").arg(last + 1, kFileNumberWidth, 10, QLatin1Char('0')) + kFileSuffix;
}
