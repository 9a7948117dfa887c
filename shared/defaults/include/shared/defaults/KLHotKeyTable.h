#pragma once

#include "shared/defaults/KLHotKeyRecord.h"

#include <QStringList>
#include <QVariantMap>
#include <optional>

// The hot-key table "HotKeysValues": action name → hot-key record. The table
// is unordered; the programs list it in KLHotKeyActions::listOrder().
class KLHotKeyTable
{
public:
    inline static const QString kHotKeysValuesKey = QStringLiteral("HotKeysValues");

    KLHotKeyTable() = default;
    explicit KLHotKeyTable(QVariantMap records)
        : mRecords(std::move(records))
    {
    }

    // The table in this program's settings; nothing when none is stored or the
    // stored value is not a dictionary.
    static std::optional<KLHotKeyTable> stored();
    // Writes the table through KLUserDefaults (which mirrors it into the other
    // program) and saves the settings.
    void store() const;

    bool isEmpty() const { return mRecords.isEmpty(); }
    qsizetype size() const { return mRecords.size(); }
    QStringList actions() const { return mRecords.keys(); }
    bool contains(const QString &action) const { return mRecords.contains(action); }
    // An empty record when the action has none.
    KLHotKeyRecord record(const QString &action) const;
    void setRecord(const QString &action, const KLHotKeyRecord &record);

    // Whether a record under another action holds exactly this key code and
    // these modifiers.
    bool checkWhetherSameHotKeyExists(int keyCode, quint32 modifier, const QString &action) const;

    const QVariantMap &records() const { return mRecords; }
    QVariant toVariant() const { return mRecords; }

    bool operator==(const KLHotKeyTable &) const = default;

private:
    QVariantMap mRecords;
};
