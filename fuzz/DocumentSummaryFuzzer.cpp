// Document summaries ("Summary.plist" of a document bundle): a summary read
// fills a record that writes its summary again.
#include "FuzzSupport.h"

#include "platform/foundation/PropertyList.h"
#include "shared/documents/KLDocumentInfo.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One folder serves every run of the process. Opening the file for writing only truncates it,
    // so no tail of a longer earlier input remains.
    static const QTemporaryDir bundle;
    QFile file(bundle.path() + kSummaryPlist);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        fuzz::fail("the input is written to a file");
    // Flushes the buffered bytes before the summary is read through its path.
    file.close();
    const auto summary = KLDocumentInfo::readSummaryAtPath(bundle.path());
    // An unreadable summary ends the run quietly; the checks below apply to accepted ones.
    if (!summary)
        return 0;
    fuzz::expect(platform::PropertyList::write(*summary, platform::PropertyList::Format::Xml).ok(),
                 "a summary read writes again");
    KLDocumentInfo info;
    info.setInfo(*summary);
    fuzz::expect(info.writeSummaryAtPath(bundle.path()).isNull(), "a record filled from a summary writes its summary");
    return 0;
}
