/*
 * Fills a pop-up menu with the audio sources of the device list and reports the chosen one by its
 * id. Each item carries its device id as represented object, and that id links populate(), check()
 * and checkedId(). A choice first moves the check mark and then calls the callback given to the
 * constructor.
 */
#include "app/devicecapture/KLMicrophoneMenu.h"

#include "shared/devicecapture/KLExtDeviceList.h"
#include "shared/ui/QFMenu.h"

#include <QColor>

KLMicrophoneMenu::KLMicrophoneMenu(Choice choice) : mChoice(std::move(choice)), mMenu(std::make_unique<QFMenu>())
{
    mMenu->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.5));
}

KLMicrophoneMenu::~KLMicrophoneMenu() = default;

QString KLMicrophoneMenu::microphoneTitle(const QString &name, int index)
{
    // Indexes start at 0 but titles count from 1, so a nameless source at index 2 gets the default
    // name followed by 3.
    return name.isEmpty() ? QStringLiteral("%1%2").arg(kDefaultMicrophoneName).arg(index + 1) : name;
}

// Phones carry no sound of their own here (no Linux facility offers them),
// so every source of the list gets an item.
bool KLMicrophoneMenu::populate(const QString &storedMicrophoneId)
{
    mMenu->removeAllItems();
    KLExtDeviceList &list = KLExtDeviceList::externalDeviceList();
    bool found = false;
    for (int i = 0; i < list.deviceCountForType(KLExtDeviceList::kAudio); ++i) {
        const QString id = list.deviceIdAtIndex(i, KLExtDeviceList::kAudio).value_or(QString());
        const auto item
            = mMenu->addItemWithTitle(microphoneTitle(list.deviceNameAtIndex(i, KLExtDeviceList::kAudio).value_or(QString()), i));
        item->setRepresentedObject(id);
        item->setAction([this](QFMenuItem &chosen) {
            const QString chosenId = chosen.representedObject().toString();
            check(chosenId);
            mChoice(chosenId);
        });
        // With no stored id the first source is checked, yet the result is still false. A stored
        // id that is not in the list leaves all items unchecked, and false tells the caller so.
        const bool stored = !storedMicrophoneId.isEmpty() && id == storedMicrophoneId;
        if (stored || (storedMicrophoneId.isEmpty() && i == 0))
            item->setState(QFMenuItem::kOnState);
        found = found || stored;
    }
    return found;
}

void KLMicrophoneMenu::check(const QString &deviceId)
{
    for (const std::shared_ptr<QFMenuItem> &item : mMenu->menuItems())
        item->setState(item->representedObject().toString() == deviceId ? QFMenuItem::kOnState : 0);
}

QStringList KLMicrophoneMenu::titles() const
{
    QStringList titles;
    for (const std::shared_ptr<QFMenuItem> &item : mMenu->menuItems())
        titles << item->title();
    return titles;
}

QString KLMicrophoneMenu::checkedId() const
{
    for (const std::shared_ptr<QFMenuItem> &item : mMenu->menuItems())
        if (item->state() == QFMenuItem::kOnState)
            return item->representedObject().toString();
    // Empty when no item is checked, as after a stored microphone was not found.
    return {};
}

void KLMicrophoneMenu::showForView(platform::View *view, const QPointF &origin)
{
    mMenu->showForView(view, origin);
}

void KLMicrophoneMenu::close()
{
    if (mMenu->isMenuShown())
        mMenu->close();
}

bool KLMicrophoneMenu::isShown() const
{
    return mMenu->isMenuShown();
}
