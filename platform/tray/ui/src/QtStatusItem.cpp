#include "platform/tray/ui/QtStatusItem.h"

#include "platform/tray/StatusNotifierHost.h"

#include <QApplication>
#include <QCursor>
#include <QLoggingCategory>
#include <QMenu>
#include <QSystemTrayIcon>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcStatusItem, "pixmosa.platform.tray")

} // namespace

QString QtStatusItem::unavailableReason()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QStringLiteral("a tray icon needs a widget application");
    return {};
}

// Qt makes its tray icon a StatusNotifierItem when it finds a registered host
// as the icon is made, as asked here.
QtStatusItem::QtStatusItem()
    : mShown(std::make_unique<QMenu>()), mIcon(std::make_unique<QSystemTrayIcon>()), mMenuExported(StatusNotifierHost::isRegistered())
{
    mIcon->setContextMenu(mShown.get());
    // A plain click on an XEmbed icon opens the menu too. A panel that hosts
    // StatusNotifierItems opens the exported menu itself; the click it passes on
    // opens nothing here.
    QObject::connect(mIcon.get(), &QSystemTrayIcon::activated, mIcon.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger && mMenu && !mMenuExported)
                             mShown->popup(QCursor::pos());
                     });
    // The chosen menu hears of its opening and closing as if it were shown
    // itself; what it holds by then is what shows.
    QObject::connect(mShown.get(), &QMenu::aboutToShow, mShown.get(), [this] {
        showActionsOf(mMenu);
        if (mMenu)
            Q_EMIT mMenu->aboutToShow();
    });
    QObject::connect(mShown.get(), &QMenu::aboutToHide, mShown.get(), [this] {
        if (mMenu)
            Q_EMIT mMenu->aboutToHide();
    });
}

QtStatusItem::~QtStatusItem() = default;

QString QtStatusItem::name() const
{
    return QStringLiteral("Qt tray icon");
}

void QtStatusItem::setToolTip(const QString &toolTip)
{
    mIcon->setToolTip(toolTip);
}

void QtStatusItem::setIcon(const QIcon &icon)
{
    mIcon->setIcon(icon);
}

void QtStatusItem::setMenu(QMenu *menu)
{
    mMenu = menu;
    showActionsOf(menu);
}

void QtStatusItem::showActionsOf(QMenu *menu)
{
    // The actions belong to their own menus: taken out here, never deleted.
    for (QAction *action : mShown->actions())
        mShown->removeAction(action);
    if (menu)
        mShown->addActions(menu->actions());
}

Error QtStatusItem::show()
{
    mIcon->show();
    qCInfo(lcStatusItem).noquote() << "tray icon shown; the panel hosts tray icons now:"
                                   << QSystemTrayIcon::isSystemTrayAvailable();
    return {};
}

void QtStatusItem::hide()
{
    mIcon->hide();
}

QRect QtStatusItem::geometry() const
{
    return mIcon->geometry();
}

bool QtStatusItem::hasHost() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace platform
