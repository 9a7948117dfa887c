// Smart-collection rules and search criteria (a property list): the SQL they
// make always runs, and no value the user typed changes its text.
#include "FuzzSupport.h"

#include "platform/foundation/PropertyList.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/database/KLSmartQueryBuilder.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// The rules with every rule's value replaced by the same text.
QVariantMap withPlainValues(QVariantMap rules)
{
    QVariantList list = rules.value(kSmartFilterListKey).toList();
    for (QVariant &element : list) {
        QVariantMap rule = element.toMap();
        if (rule.contains(kSmartValueKey))
            rule.insert(kSmartValueKey, QStringLiteral("value"));
        element = rule;
    }
    rules.insert(kSmartFilterListKey, list);
    return rules;
}

KLDatabaseInterface &openLibrary()
{
    static const QTemporaryDir folder;
    static const bool created = [] {
        fuzz::failOnMessagesContaining(QStringLiteral("Database Error"));
        return KLDatabaseInterface::sharedDatabaseInterface().createDatabase(folder.filePath(QStringLiteral("Library.db")));
    }();
    fuzz::expect(created, "the library database is created");
    return KLDatabaseInterface::sharedDatabaseInterface();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    KLDatabaseInterface &library = openLibrary();
    const auto archive = platform::PropertyList::read(fuzz::bytes(data, size));
    if (!archive)
        return 0;
    const QVariantMap rules = archive->toMap();
    fuzz::expect(KLSmartQueryBuilder::createQueryForSmartRules(rules).text()
                         == KLSmartQueryBuilder::createQueryForSmartRules(withPlainValues(rules)).text()
                     && KLSmartQueryBuilder::searchQueryForSearchCriteria(rules).text()
                         == KLSmartQueryBuilder::searchQueryForSearchCriteria(withPlainValues(rules)).text(),
                 "values never change the text of the SQL");
    // A statement that fails logs a database error, which ends the run.
    QStringList keys;
    library.documentKeysForSmartRules(keys, rules, rules);
    library.documentKeysForSearchCriteria(keys, rules, rules);
    return 0;
}
