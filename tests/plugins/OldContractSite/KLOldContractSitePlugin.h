#pragma once

#include <QObject>
#include <QtPlugin>

// A plug-in built against an earlier version of the site contract: the host
// must not load it.
class KLOldContractSitePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.pixmosa.KLSiteInterface/0")
};
