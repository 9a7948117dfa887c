#include "shared/utilities/KLKeyEquivalents.h"

#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyRecord.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLKeyNames.h"

#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QMenu>

#include <functional>
#include <vector>

namespace {

constexpr char16_t kUpArrow = 0xF700;
constexpr char16_t kF1 = 0xF704;
constexpr char16_t kF19 = 0xF716;
constexpr char16_t kHome = 0xF729;
constexpr char16_t kForwardDelete = 0xF73E;
constexpr char16_t kLastFunctionKey = 0xF747;

// The Qt key a stored character stands for; 0 when there is none.
int qtKeyForCharacter(char16_t c)
{
    if (const auto key = platform::KeyTranslation::qtKeyForCharacter(c))
        return *key;
    if (c >= kUpArrow || c < 32)
        return 0;
    return QChar(c).toUpper().unicode();
}

// How the status-menu functions set one item's key equivalent from its action name.
using AssignKeyEquivalent = std::function<void(QAction &, const QString &)>;

struct StatusMenuItem
{
    int tag;
    QString actionName;
};

QAction *itemWithTag(const QMenu &menu, int tag)
{
    for (QAction *action : menu.actions()) {
        bool isInteger = false;
        if (action->data().toInt(&isInteger) == tag && isInteger)
            return action;
    }
    return nullptr;
}

QAction *itemWithTitle(const QMenu &menu, const QString &title)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

void assignItem(QAction *item, const QString &actionName, const AssignKeyEquivalent &assign)
{
    if (item)
        assign(*item, actionName);
}

void assignTaggedItems(QMenu &menu, const std::vector<StatusMenuItem> &items, const AssignKeyEquivalent &assign)
{
    for (const StatusMenuItem &item : items)
        assignItem(itemWithTag(menu, item.tag), item.actionName, assign);
}

constexpr int kOpenCurrentURLTag = 20;
constexpr int kSnapBrowserURLTag = 21;
constexpr int kUpdateItemTag = 103;
constexpr int kUpdateCompanionItemTag = 104;

enum class BrowserItemLookup { ByTitle, ByTag };

// The capture status menu in its order, the two browser items found as the
// menu variant names them.
void assignCaptureStatusMenu(QMenu &menu, BrowserItemLookup lookup, const AssignKeyEquivalent &assign)
{
    assignTaggedItems(menu,
        { { 5, KLHotKeyActions::kShowKelvano }, { 6, KLHotKeyActions::kFullscreenCapture },
            { -6, KLHotKeyActions::kTimedFullscreenCapture }, { -2, KLHotKeyActions::kSelectionCapture },
            { 3, KLHotKeyActions::kObjectCapture }, { 7, KLHotKeyActions::kMenuCapture } },
        assign);
    const bool byTitle = lookup == BrowserItemLookup::ByTitle;
    const QString &openURL = KLHotKeyActions::kOpenCurrentURL;
    const QString &snapURL = KLHotKeyActions::kSnapActiveBrowserURL;
    assignItem(byTitle ? itemWithTitle(menu, openURL) : itemWithTag(menu, kOpenCurrentURLTag), openURL, assign);
    assignItem(byTitle ? itemWithTitle(menu, snapURL) : itemWithTag(menu, kSnapBrowserURLTag), snapURL, assign);
    assignTaggedItems(menu,
        { { 8, KLHotKeyActions::kFullscreenRecording }, { 9, KLHotKeyActions::kSelectionRecording },
            { 12, KLHotKeyActions::kCaptureFloatingPanels } },
        assign);
}

AssignKeyEquivalent fromHotKeys(const QVariantMap &hotKeys)
{
    return [&hotKeys](QAction &item, const QString &actionName) {
        assignKeyEquivalentForMenuItemFromHotKeys(item, actionName, hotKeys);
    };
}

void hideUpdateItemsUnlessSupported(const QMenu &menu, bool supportsUpdates)
{
    if (supportsUpdates)
        return;
    for (const int tag : { kUpdateItemTag, kUpdateCompanionItemTag }) {
        if (QAction *item = itemWithTag(menu, tag))
            item->setVisible(false);
    }
}

} // namespace

std::optional<QString> strForChar(char16_t c)
{
    switch (c) {
    case 3:
    case 9:
    case 13:
    case kHome:
    case kForwardDelete:
        return specialKeyName(0, c);
    case 32:
        return QStringLiteral("Space");
    case 27:
        return QStringLiteral("FunctionKey");
    default:
        break;
    }
    if (c >= kF1 && c <= kLastFunctionKey)
        return QStringLiteral("FunctionKey");
    return std::nullopt;
}

QString stringForCharacter(quint16 keyCode, char16_t c)
{
    if (c >= kF1 && c <= kF19)
        return QStringLiteral("NSF%1FunctionKey").arg(c - kF1 + 1);
    return specialKeyName(keyCode, c).value_or(C2S(c).toLower());
}

std::optional<KLKeyEquivalent> keyEquivalentFromHotKeys(const QString &actionName, const QVariantMap &hotKeys)
{
    if (actionName.isEmpty())
        return KLKeyEquivalent {};
    const auto found = hotKeys.constFind(actionName);
    if (found == hotKeys.constEnd())
        return KLKeyEquivalent {};
    const KLHotKeyRecord record = KLHotKeyRecord::fromVariant(found.value());
    const QString shortcut = record.shortcutString();
    if (shortcut == KLHotKeyRecord::kNoKeyEquivalentText)
        return std::nullopt;
    const quint32 mask = record.modifier() & kKeyEquivalentModifierMask;
    const auto code = static_cast<quint16>(record.shortCut());
    const QString characterText = record.shortcutCharacter().value_or(shortcut.right(1)).left(1);
    if (characterText.isEmpty())
        return KLKeyEquivalent {};
    const char16_t ch = characterText.at(0).unicode();
    if (strForChar(ch))
        return KLKeyEquivalent { C2S(ch), mask == 0 ? kFunctionKeyMask : mask, ch };
    return KLKeyEquivalent { stringForCharacter(code, ch), mask, ch };
}

QKeySequence shortcutForKeyEquivalent(const KLKeyEquivalent &equivalent)
{
    if (equivalent.keyEquivalent.isEmpty())
        return {};
    const bool isSpecial = strForChar(equivalent.character).has_value() || equivalent.character >= kUpArrow;
    const QString name = equivalent.keyEquivalent;
    const int key = isSpecial || name.size() != 1 ? qtKeyForCharacter(equivalent.character)
                                                  : QChar(name.at(0)).toUpper().unicode();
    if (key == 0)
        return {};
    const Qt::KeyboardModifiers modifiers
        = platform::KeyTranslation::qtModifiersForModifierMask(equivalent.modifierMask);
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

void assignKeyEquivalentForMenuItemFromHotKeys(QAction &item, const QString &actionName, const QVariantMap &hotKeys)
{
    if (const auto equivalent = keyEquivalentFromHotKeys(actionName, hotKeys))
        item.setShortcut(shortcutForKeyEquivalent(*equivalent));
}

void assignKeyEquivalentForMenuItem(QAction &item, const QString &actionName)
{
    const QVariantMap hotKeys
        = platform::UserDefaults::standardUserDefaults().dictionaryForKey(KLHotKeyTable::kHotKeysValuesKey);
    assignKeyEquivalentForMenuItemFromHotKeys(item, actionName, hotKeys);
}

void applyKeyCodeToStatusMenuFromHotKeys(QMenu &menu, const QVariantMap &hotKeys, bool supportsUpdates)
{
    assignCaptureStatusMenu(menu, BrowserItemLookup::ByTitle, fromHotKeys(hotKeys));
    hideUpdateItemsUnlessSupported(menu, supportsUpdates);
}

void applyKeyCodeToStatusMenu(QMenu &menu, bool supportsUpdates)
{
    assignCaptureStatusMenu(menu, BrowserItemLookup::ByTag, assignKeyEquivalentForMenuItem);
    hideUpdateItemsUnlessSupported(menu, supportsUpdates);
}

void applyKeCodeToRecordStatusMenuFromHotKeys(QMenu &menu, const QVariantMap &hotKeys)
{
    const QString &pause = KLHotKeyActions::kPauseVideoRecording;
    assignTaggedItems(menu, { { 6, KLHotKeyActions::kStopVideoRecording }, { 1, pause }, { 2, pause } },
        fromHotKeys(hotKeys));
}
