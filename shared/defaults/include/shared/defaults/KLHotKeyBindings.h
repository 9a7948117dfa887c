#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

// What holds the helper's hot keys and what the desktop bound for them, as
// the helper tells the main application over the link: the back-end holding
// them (none: empty), each bound key's trigger in the desktop's words by action name
// (where the desktop chooses the trigger itself), and why keys asked for are
// not bound.
struct KLHotKeyBindings
{
    inline static const QString kHeldByKey = QStringLiteral("HeldBy");
    inline static const QString kTriggersKey = QStringLiteral("Triggers");
    inline static const QString kProblemKey = QStringLiteral("Problem");

    QString heldBy;
    QMap<QString, QString> triggers;
    QString problem;

    QVariantMap toVariant() const;
    static KLHotKeyBindings fromVariant(const QVariantMap &map);
    bool operator==(const KLHotKeyBindings &) const = default;
};

// The bindings the helper told last, in the main application. Main thread only.
class KLHotKeyBindingsReport : public QObject
{
    Q_OBJECT
public:
    static KLHotKeyBindingsReport &shared();

    const std::optional<KLHotKeyBindings> &latest() const { return mLatest; }
    void setLatest(const KLHotKeyBindings &bindings);

Q_SIGNALS:
    void changed();

private:
    std::optional<KLHotKeyBindings> mLatest;
};
