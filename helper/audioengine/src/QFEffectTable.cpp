/*
 * Reads typed values out of a keyed variant table and turns down entries of the wrong shape. The
 * typed readers all go through value(), so an invalid table behaves like one that holds no keys.
 */
#include "helper/audioengine/QFEffectTable.h"

#include "AudioEngineLog.h"

#include <QVariantList>
#include <QVariantMap>

QVariant QFEffectTable::value(const QString &key) const
{
    return isValid() ? mRoot.toMap().value(key) : QVariant();
}

// Entries whose key isn't a whole number or whose value isn't a number are skipped without a log
// line: {"3": 0.5, "x": 1} gives {3: 0.5}.
std::map<int, float> QFEffectTable::numbersById(const QString &key) const
{
    std::map<int, float> numbers;
    const QVariantMap entries = value(key).toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        bool isId = false;
        const int id = it.key().toInt(&isId);
        bool isNumber = false;
        const float number = it.value().toFloat(&isNumber);
        if (isId && isNumber)
            numbers[id] = number;
    }
    return numbers;
}

std::optional<std::vector<float>> QFEffectTable::numberList(const QString &key, size_t minimumLength) const
{
    const QVariant entry = value(key);
    // A missing key is no fault, so nothing is logged; an entry that is there but too short is
    // logged.
    if (!entry.isValid())
        return std::nullopt;
    const QVariantList list = entry.toList();
    std::vector<float> numbers;
    for (const QVariant &item : list) {
        bool isNumber = false;
        numbers.push_back(item.toFloat(&isNumber));
        if (!isNumber)
            break;
    }
    if (numbers.size() != size_t(list.size()) || numbers.size() < minimumLength || entry.typeId() != QMetaType::QVariantList) {
        logFault(mName, QStringLiteral("\"%1\" holds %2 numbers, %3 are needed").arg(key).arg(list.size()).arg(minimumLength));
        return std::nullopt;
    }
    return numbers;
}

// The fallback covers both a missing key and a value that can't be converted.
float QFEffectTable::number(const QString &key, float fallback) const
{
    bool isNumber = false;
    const float number = value(key).toFloat(&isNumber);
    return isNumber ? number : fallback;
}

void QFEffectTable::logFault(const QString &table, const QString &what)
{
    qCWarning(lcAudioEngine).noquote() << QStringLiteral("The tuning table %1 is at fault: %2").arg(table, what);
}
