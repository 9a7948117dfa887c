/*
 * Keeps a document's facts in step between the record, the library database and the bundle's
 * summary file. Single-field changes run through storeChange(), which asks the installed organizer
 * before it touches the field; the sharing operations change the field first and then hand over
 * the whole list or map. fillInfo() and setInfo() translate between the fields and a summary
 * dictionary, which the path functions move to and from disk. Storing sets the updated mark and
 * updateInfoForDocumentKey() clears it; reading or writing the summary file leaves it alone.
 */
#include "shared/documents/KLDocumentInfo.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/graphics/Geometry.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLInfoValue.h"
#include "shared/documents/KLOrganizerUpdates.h"
#include "shared/values/KLValue.h"

#include <cmath>

namespace {
// Cuts towards zero, so 12.9 gives 12 and -0.5 gives 0. Infinities and NaN give 0, because C++
// leaves their conversion to an integer undefined.
qint64 wholeSeconds(double seconds)
{
    return std::isfinite(seconds) ? static_cast<qint64>(std::trunc(seconds)) : 0;
}

// Tests for null, not for empty: a text set to "" is still written, while a null one leaves its
// key out.
void insertWhenSet(QVariantMap &info, const QString &key, const QString &value)
{
    if (!value.isNull())
        info.insert(key, value);
}
} // namespace

// The default title lasts until setInfo() runs: a summary without a title replaces it by a null
// string.
KLDocumentInfo::KLDocumentInfo() : mDocumentTitle(KLValue::defaultDocumentTitle()) {}

// Runs store with the organizer, then apply to set the field. Code 101 changes both field and
// mark; code 5, or no organizer, leaves the record as it was. Both callables finish before the
// return, so the callers' lambdas may capture their arguments by reference.
template<typename Store, typename Apply>
int KLDocumentInfo::storeChange(Store store, Apply apply)
{
    KLOrganizerUpdates *organizer = KLOrganizerUpdates::sharedOrganizer();
    const int result = organizer ? store(*organizer) : kLibraryResultError;
    if (isLibraryResultSuccess(result)) {
        apply();
        mIsInfoUpdated = true;
    }
    return result;
}

int KLDocumentInfo::updateName(const QString &name, const QString &documentKey)
{
    return storeChange([&](KLOrganizerUpdates &o) { return o.updateDocumentName(name, documentKey); },
                       [&] { mDocumentName = name; });
}

int KLDocumentInfo::updateType(qint32 type, const QString &documentKey)
{
    return storeChange([&](KLOrganizerUpdates &o) { return o.updateDocumentType(type, documentKey); },
                       [&] { mDocumentType = type; });
}

int KLDocumentInfo::updateTags(const QStringList &tags, const QString &documentKey)
{
    return storeChange([&](KLOrganizerUpdates &o) { return o.updateDocumentTags(tags, documentKey); },
                       [&] { mDocumentTags = tags; });
}

int KLDocumentInfo::updateDescription(const QString &description, const QString &documentKey)
{
    return storeChange([&](KLOrganizerUpdates &o) { return o.updateDocumentDescription(description, documentKey); },
                       [&] { mDocumentDescription = description; });
}

int KLDocumentInfo::updateDocumentSize(QSizeF size, const QString &documentKey)
{
    // QSizeF compares with a tolerance, so a difference of mere rounding noise causes no database
    // write either.
    if (size == mDocumentSize)
        return kLibraryResultSuccess;
    return storeChange(
        [&](KLOrganizerUpdates &o) { return o.updateDocumentSize(platform::geom::stringFromSize(size), documentKey); },
        [&] { mDocumentSize = size; });
}

int KLDocumentInfo::updateDocumentTitle(const QString &title, const QString &documentKey)
{
    return storeChange([&](KLOrganizerUpdates &o) { return o.updateDocumentTitle(title, documentKey); },
                       [&] { mDocumentTitle = title; });
}

int KLDocumentInfo::updateDocumentCreationDate(const QDateTime &date, const QString &documentKey)
{
    return storeChange([&](KLOrganizerUpdates &o) { return o.updateDocumentCreationDate(date, documentKey); },
                       [&] { mDocumentCreationDate = date; });
}

int KLDocumentInfo::updateDocumentURL(const QString &url, const QString &documentKey)
{
    return storeChange([&](KLOrganizerUpdates &o) { return o.updateDocumentURL(url, documentKey); },
                       [&] { mDocumentURL = url; });
}

int KLDocumentInfo::updateDocumentDuration(qint64 seconds, const QString &documentKey)
{
    return storeChange([&](KLOrganizerUpdates &o) { return o.updateDocumentDuration(seconds, documentKey); },
                       [&] { mDocumentDuration = static_cast<double>(seconds); });
}

int KLDocumentInfo::updateDocumentMediaType(qint32 mediaType, const QString &documentKey)
{
    return storeChange([&](KLOrganizerUpdates &o) { return o.updateDocumentMediaType(mediaType, documentKey); },
                       [&] { mDocumentMediaType = mediaType; });
}

// Hands over the complete list, so callers must change mDocumentSharedBy first. The organizer's
// operation answers nothing, hence the mark is set in every case, even without an organizer.
void KLDocumentInfo::storeSharedBy(const QString &documentKey)
{
    if (KLOrganizerUpdates *organizer = KLOrganizerUpdates::sharedOrganizer())
        organizer->updateDocumentPublishType(mDocumentSharedBy, documentKey);
    mIsInfoUpdated = true;
}

void KLDocumentInfo::addToDocumentSharedBy(qint64 site, const QString &documentKey)
{
    if (!mDocumentSharedBy.contains(QVariant(site)))
        mDocumentSharedBy.append(site);
    storeSharedBy(documentKey);
    // Posted after the list was changed and handed over, so an observer reading the sender finds
    // the new site in it.
    platform::NotificationCenter::defaultCenter().post(
        kDocumentSharedByIsUpdatedNotification, this, { { kDocumentKey, documentKey } });
}

void KLDocumentInfo::removeSharedByType(qint64 site, const QString &documentKey)
{
    // Removes every occurrence, since lists taken over by setInfo() or updateDocumentSharedBy()
    // are not checked for duplicates.
    mDocumentSharedBy.removeAll(QVariant(site));
    storeSharedBy(documentKey);
}

void KLDocumentInfo::updateDocumentSharedBy(const QVariantList &sites, const QString &documentKey)
{
    mDocumentSharedBy = sites;
    storeSharedBy(documentKey);
}

void KLDocumentInfo::addUploadURL(const QString &address, const QString &siteId, const QString &documentKey)
{
    mDocumentUploadURLs.insert(siteId, address);
    if (KLOrganizerUpdates *organizer = KLOrganizerUpdates::sharedOrganizer())
        organizer->updateDocumentUploadURLInfo(mDocumentUploadURLs, documentKey);
}

// Adds to the given dictionary: other keys stay, and a null text leaves an older entry under its
// key. writeSummaryAtPath() therefore starts from an empty map.
void KLDocumentInfo::fillInfo(QVariantMap &info) const
{
    insertWhenSet(info, kDocName, mDocumentName);
    // toUTC() keeps the instant and changes only its form: 14:00 at UTC+2 becomes 12:00 UTC.
    if (mDocumentCreationDate.isValid())
        info.insert(kDocCreationDate, mDocumentCreationDate.toUTC());
    info.insert(kDocType, qint64(mDocumentType));
    // An empty list is written too, which keeps "no tags" apart from "tags never set" when the
    // summary is read again.
    if (mDocumentTags)
        info.insert(kDocTags, *mDocumentTags);
    info.insert(kDocPublishType, mDocumentSharedBy);
    info.insert(kDocUploadURL, mDocumentUploadURLs);
    insertWhenSet(info, kDocDescription, mDocumentDescription);
    insertWhenSet(info, kDocCreator, mDocumentCreator);
    insertWhenSet(info, kDocURL, mDocumentURL);
    insertWhenSet(info, kDocTitle, mDocumentTitle);
    info.insert(kDocSize, platform::geom::stringFromSize(mDocumentSize));
    info.insert(kDocMediaType, qint64(mDocumentMediaType));
    info.insert(kDocDuration, wholeSeconds(mDocumentDuration));
}

// Assigns the fields directly, so nothing goes to the library. KLInfoValue filters the values: a
// type stored as the string "2" reads as 2, one stored as an array as 0.
void KLDocumentInfo::setInfo(const QVariantMap &info)
{
    mDocumentType = static_cast<qint32>(KLInfoValue::integerValue(info.value(kDocType)));
    mDocumentSize = platform::geom::sizeFromString(KLInfoValue::stringValue(info.value(kDocSize)));
    mDocumentMediaType = static_cast<qint32>(KLInfoValue::integerValue(info.value(kDocMediaType)));
    // Only the key's presence decides between a list and none: an entry that is not an array gives
    // an empty list.
    mDocumentTags = info.contains(kDocTags) ? std::optional(KLInfoValue::stringListValue(info.value(kDocTags)))
                                            : std::nullopt;
    mDocumentSharedBy = KLInfoValue::integerListValue(info.value(kDocPublishType));
    mDocumentUploadURLs = KLInfoValue::stringMapValue(info.value(kDocUploadURL));
    mDocumentDescription = KLInfoValue::stringValue(info.value(kDocDescription));
    mDocumentCreator = KLInfoValue::stringValue(info.value(kDocCreator));
    mDocumentTitle = KLInfoValue::stringValue(info.value(kDocTitle));
    mDocumentURL = KLInfoValue::stringValue(info.value(kDocURL));
    mDocumentDuration = static_cast<double>(KLInfoValue::integerValue(info.value(kDocDuration)));
}

// Passes the fields through their own update operations, so an accepted store mostly assigns a
// field to itself, which Qt's value types allow.
void KLDocumentInfo::updateInfoForDocumentKey(const QString &documentKey)
{
    updateType(mDocumentType, documentKey);
    updateDocumentCreationDate(mDocumentCreationDate, documentKey);
    // Calls the organizer directly, because updateDocumentSize() would find the size equal to the
    // one held and store nothing.
    if (KLOrganizerUpdates *organizer = KLOrganizerUpdates::sharedOrganizer())
        organizer->updateDocumentSize(platform::geom::stringFromSize(mDocumentSize), documentKey);
    updateDocumentMediaType(mDocumentMediaType, documentKey);
    // Tags never set are stored as an empty list; once accepted, the field holds that empty list
    // instead of none.
    updateTags(mDocumentTags.value_or(QStringList()), documentKey);
    updateDocumentSharedBy(mDocumentSharedBy, documentKey);
    updateDescription(mDocumentDescription, documentKey);
    updateDocumentTitle(mDocumentTitle, documentKey);
    updateDocumentURL(mDocumentURL, documentKey);
    // A held 12.7 is stored as 12, and on success the field becomes 12.0 as well.
    updateDocumentDuration(wholeSeconds(mDocumentDuration), documentKey);
    // Must stay last, since the updates above set the mark again.
    mIsInfoUpdated = false;
}

platform::Result<QVariantMap> KLDocumentInfo::readSummaryAtPath(const QString &bundlePath)
{
    const QString path = bundlePath + kSummaryPlist;
    // Read fit to be written back as XML, the form the summary is written in.
    const auto summary = platform::PropertyList::readFile(path, platform::PropertyList::Format::Xml);
    if (!summary)
        return summary.error();
    // The root of a property list need not be a dictionary, and toMap() would turn an array into
    // an empty map without any error.
    if (platform::PropertyList::kindOf(*summary) != platform::PropertyList::Kind::Dictionary) {
        return platform::Error(platform::kPropertyListErrorDomain, platform::PropertyList::ReadCorruptError,
                               { { platform::kFilePathErrorKey, path } });
    }
    return summary->toMap();
}

QSizeF KLDocumentInfo::summarySizeAtPath(const QString &bundlePath)
{
    const platform::Result<QVariantMap> summary = readSummaryAtPath(bundlePath);
    return platform::geom::sizeFromString(summary ? KLInfoValue::stringValue(summary->value(kDocSize)) : QString());
}

// The file holds just what fillInfo() writes; other keys of an earlier summary, such as
// kMovieName, are not carried over.
platform::Error KLDocumentInfo::writeSummaryAtPath(const QString &bundlePath) const
{
    QVariantMap summary;
    fillInfo(summary);
    return platform::PropertyList::writeFile(bundlePath + kSummaryPlist, summary, platform::PropertyList::Format::Xml);
}
