#include "platform/tray/ui/QtStatusItem.h"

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

QtStatusItem::QtStatusItem() : mIcon(std::make_unique<QSystemTrayIcon>())
{
    // A panel that sends a plain click opens the menu too.
    QObject::connect(mIcon.get(), &QSystemTrayIcon::activated, mIcon.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger && mMenu)
                             mMenu->popup(QCursor::pos());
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
    mIcon->setContextMenu(menu);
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

} // namespace platform
