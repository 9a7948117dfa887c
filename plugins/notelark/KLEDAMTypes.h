#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The records of the notes service's data model (its EDAM interface) that
// this plug-in sends or reads, with the field ids of the service's published
// interface definition (Types.thrift); only the fields the plug-in uses.

// Data: 1 bodyHash (binary, MD5), 2 size (i32), 3 body (binary).
struct EDAMData
{
    QByteArray bodyHash;
    qint32 size = 0;
    QByteArray body;
};

// ResourceAttributes: 10 fileName (string), 11 attachment (bool).
struct EDAMResourceAttributes
{
    QString fileName;
    bool attachment = false;
};

// Resource: 3 data (Data), 4 mime (string), 11 attributes (ResourceAttributes).
struct EDAMResource
{
    EDAMData data;
    QString mime;
    EDAMResourceAttributes attributes;
};

// Note: 1 guid, 2 title, 3 content, 5 contentLength (i32), 9 active (bool),
// 11 notebookGuid, 13 resources (list<Resource>).
struct EDAMNote
{
    QString guid;
    QString title;
    QString content;
    qint32 contentLength = 0;
    bool active = true;
    QString notebookGuid;
    QList<EDAMResource> resources;
};

// Notebook: 1 guid, 2 name, 6 defaultNotebook (bool).
struct EDAMNotebook
{
    QString guid;
    QString name;
    std::optional<bool> defaultNotebook;
};

// User: 1 id (i32), 2 username, 3 email, 14 shardId.
struct EDAMUser
{
    qint32 id = 0;
    QString username;
    std::optional<QString> email;
    QString shardId;
};

// The service's error codes (Errors.thrift EDAMErrorCode) the plug-in tells apart.
enum EDAMErrorCode : qint32 {
    kEDAMAuthExpired = 9,
    kEDAMDataConflict = 10,
};
