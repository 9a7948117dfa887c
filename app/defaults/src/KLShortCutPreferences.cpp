/*
 * Builds the shortcut pane and moves hot keys between its table, the user defaults and the helper.
 * The keys live in the table controller's dictionary; they are stored from there, and a registered
 * helper is then told to register them. The override check box has its own path: its state goes to
 * the defaults first, and the table is stored or reloaded after that. A label at the bottom
 * follows the shared bindings report and is rewritten whenever that report changes.
 */
#include "app/defaults/KLShortCutPreferences.h"

#include "KLPreferenceControls.h"
#include "KLPreferenceStrings.h"
#include "app/defaults/KLHotKeyCommandsView.h"
#include "app/defaults/KLShortCutKeyTableViewController.h"
#include "app/defaults/KLShortCutPreferenceView.h"
#include "app/menus/KLWebPageOpener.h"
#include "platform/foundation/Bundle.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLHelperHotKeyLink.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyBindings.h"
#include "shared/defaults/KLHotKeyClient.h"
#include "shared/defaults/KLSystemShortcutConflicts.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/defaults/KLUserPreferences.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KLShortCutPreferences::KLShortCutPreferences(KLShortCutKeyFieldEditor &editor, QObject *parent)
    : QObject(parent), mFieldEditor(editor), mTable(new KLShortCutKeyTableViewController(editor, this))
{
    // Needs mTable: the layout takes the table's view, and the first showHotKeyBindings may walk
    // its rows.
    buildView();
}

KLShortCutPreferences::~KLShortCutPreferences()
{
    // The view is created without a parent, so this object deletes it. A QWidget deleted while it
    // sits inside another takes itself out of that parent.
    delete mView.data();
}

void KLShortCutPreferences::buildView()
{
    auto *background = new KLShortCutPreferenceView;
    mView = background;
    mView->setObjectName(QStringLiteral("Shortcut Keys"));
    // A press on a plain QWidget would leave the focus where it is, so the child that holds it is
    // made to give it up here. With mView as the context the connection ends together with the
    // view.
    connect(background, &KLShortCutPreferenceView::clicked, mView, [this] {
        if (QWidget *focused = mView->focusWidget())
            focused->clearFocus();
    });
    auto *layout = new QVBoxLayout(mView);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(preferenceLabel(localizedPreferenceString(QStringLiteral("HotKeyInstruction"))));
    layout->addWidget(mTable->view(), 1);
    layout->addWidget(new KLHotKeyCommandsView(KLHotKeyCommandsView::helperBesideThisProgram()));
    mEnableAssistiveDevicesCheckBox = preferenceCheckBox(formattedPreferenceString(QStringLiteral("OverrideSystemShortcuts"), { KLAppInfo::appName() }));
    // The signal is clicked and not toggled: setChecked emits only the latter, so the methods that
    // set the box from code do not run this handler and do not count as the user's choice.
    connect(mEnableAssistiveDevicesCheckBox, &QCheckBox::clicked, this, [this] { enableorDisableAssistiveDevice(true); });
    layout->addWidget(mEnableAssistiveDevicesCheckBox);
    mHotKeysUpdateNotification = preferenceLabel(localizedPreferenceString(QStringLiteral("HotKeyOverrideUnsupported")));
    layout->addWidget(mHotKeysUpdateNotification);
    mHotKeyBindingsLabel = preferenceLabel(QString());
    mHotKeyBindingsLabel->setObjectName(QStringLiteral("HotKeyBindings"));
    layout->addWidget(mHotKeyBindingsLabel);
    connect(&KLHotKeyBindingsReport::shared(), &KLHotKeyBindingsReport::changed, this, &KLShortCutPreferences::showHotKeyBindings);
    // The signal tells of later changes only, so a report that already exists is shown by this
    // direct call. It has to follow the creation of the label.
    showHotKeyBindings();
    auto *buttons = new QHBoxLayout;
    auto *help = new QPushButton(QStringLiteral("?"));
    help->setFixedWidth(28);
    connect(help, &QPushButton::clicked, this, &KLShortCutPreferences::hotKeyHelp);
    mRestoreDefaultButton = new QPushButton(localizedPreferenceString(QStringLiteral("Restore Defaults")));
    connect(mRestoreDefaultButton, &QPushButton::clicked, this, &KLShortCutPreferences::restoreHotkeys);
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(mRestoreDefaultButton);
    layout->addLayout(buttons);
}

// With reset the override box is cleared as well; without it the box keeps its state and only
// visibility and table are brought up to date.
void KLShortCutPreferences::initializeShortCutPreferenceSettings(bool reset)
{
    const bool supported = KLAppInfo::supportsHotKeyOverriding();
    // Exactly one of the two shows: the box where overriding is supported, the notice where it is
    // not.
    mEnableAssistiveDevicesCheckBox->setVisible(supported);
    mHotKeysUpdateNotification->setVisible(!supported);
    if (reset)
        mEnableAssistiveDevicesCheckBox->setChecked(false);
    mTable->getShortCutKeysFromUserDefaults();
}

void KLShortCutPreferences::saveNewChangesOfShortcutPreferences()
{
    mTable->refreshView();
    mTable->hotKeyCodeDictionary().store();
}

// Writes the default keys over the stored ones, then brings the table and the helper into line
// with them.
void KLShortCutPreferences::restoreHotkeys()
{
    // Focus goes first, so that an edit committed on losing it lands before the defaults are
    // written and not on top of them.
    if (QWidget *focused = mView->focusWidget())
        focused->clearFocus();
    KLHotKeyTable(KLUserPreferences::fillDefaultHotKeysAndReturnDictionary()).store();
    KLHotKeyClient::setAlternativeHotKeys();
    KLUserDefaults::synchronize();
    // The table reads from the user defaults, so this has to come after the store above.
    initializeShortCutPreferenceSettings(true);
    if (const auto link = KLHelperHotKeyLink::registered())
        link->registerHotkeysInHelper();
}

void KLShortCutPreferences::hotKeyHelp()
{
    const QString page = QDir(platform::Bundle::mainBundle().resourcePath()).filePath(QStringLiteral("enableShortcut.html"));
    // Without a browser a sheet says so and shows where the page is.
    KLWebPageOpener::open(QUrl::fromLocalFile(page), mView ? mView->window() : nullptr);
}

// Only 1 checks the box, yet the value is stored as given: 2 would show unchecked and be stored as
// 2. With updateOnlyUI nothing is stored. Neither the table nor the helper is touched;
// enableorDisableAssistiveDevice does that.
void KLShortCutPreferences::setOverrideSystemDefaultState(qint64 state, bool updateOnlyUI)
{
    mEnableAssistiveDevicesCheckBox->setChecked(state == 1);
    if (!updateOnlyUI) {
        KLUserDefaults::setInteger(state, kEnableAssistiveDeviceState);
        KLUserDefaults::synchronize();
    }
}

// Shows the stored state and then applies it as if chosen, but with byUser false, so no alert
// appears.
void KLShortCutPreferences::applyStoredOverrideState()
{
    mEnableAssistiveDevicesCheckBox->setChecked(KLUserDefaults::integerForKey(kEnableAssistiveDeviceState) == 1);
    enableorDisableAssistiveDevice(false);
}

// Takes the state from the check box, so a caller has to set the box before calling.
void KLShortCutPreferences::enableorDisableAssistiveDevice(bool byUser)
{
    const qint64 state = mEnableAssistiveDevicesCheckBox->isChecked() ? 1 : 0;
    KLUserDefaults::setInteger(state, kEnableAssistiveDeviceState);
    KLUserDefaults::synchronize();
    const auto link = KLHelperHotKeyLink::registered();
    if (state == 1) {
        // An empty table is not stored, so it cannot replace the stored keys with nothing.
        if (!mTable->hotKeyCodeDictionary().isEmpty())
            mTable->hotKeyCodeDictionary().store();
        // The alert is asked for only when byUser is true, and the helper registers unless it
        // returns true. With byUser false the inner condition is false at once, so the keys are
        // registered without an alert.
        if (link && !(byUser && link->showHotKeyAlert()))
            link->registerHotkeysInHelper();
    } else {
        KLSystemShortcutConflicts::setHotkeysPresentInSystemPreferenceToNull(KLSystemShortcutConflicts::kAllHotKeys);
        // Reloaded after the call above, so that a change it makes to the defaults shows in the
        // table.
        mTable->getShortCutKeysFromUserDefaults();
        if (link)
            link->registerHotkeysInHelper();
    }
}

// No report hides the label, a report without a holder gives the reason with advice, and one with
// a holder gives a list. A holder, two bound rows and a problem make 1 + 2 + 1 = 4 lines.
void KLShortCutPreferences::showHotKeyBindings()
{
    const std::optional<KLHotKeyBindings> &bindings = KLHotKeyBindingsReport::shared().latest();
    mHotKeyBindingsLabel->setVisible(bindings.has_value());
    if (!bindings)
        return;
    // Nothing holds them: what the user can do instead follows the reason.
    if (bindings->heldBy.isEmpty()) {
        mHotKeyBindingsLabel->setText(QStringList { formattedPreferenceString(QStringLiteral("HotKeysNotHeld"), { KLAppInfo::appName() }),
                                                    bindings->problem,
                                                    localizedPreferenceString(QStringLiteral("HotKeysNotHeldAdvice")) }
                                          .join(u'\n'));
        return;
    }
    QStringList lines { formattedPreferenceString(QStringLiteral("HotKeysHeldBy"), { bindings->heldBy }) };
    // The rows in the table's order, each with the trigger the desktop gave it.
    for (qsizetype row = 0; row < mTable->numberOfRows(); ++row) {
        // A row is listed only when it has an action, a label and a trigger in the report; one
        // that lacks any of them is skipped.
        const std::optional<QString> action = KLHotKeyActions::mapKeys(row);
        const QLabel *label = mTable->descriptionLabel(row);
        if (action && label && bindings->triggers.contains(*action))
            lines.append(formattedPreferenceString(QStringLiteral("HotKeyBoundTrigger"), { label->text(), bindings->triggers.value(*action) }));
    }
    if (!bindings->problem.isEmpty())
        lines.append(bindings->problem);
    mHotKeyBindingsLabel->setText(lines.join(u'\n'));
}
