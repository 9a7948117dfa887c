#pragma once

#include "QFBundle/QFBundleExport.h"

#include <QString>

namespace platform {
class Bundle;
}

// The facts of a bundle that the programs and frameworks report about themselves,
// for example in the default parameters of every server request: version,
// identifier, build version, signature, name and the folder's comment.
//
// The functions take the bundle they read as their first argument, as methods of
// the bundle would; a null string means that the value is absent. Version,
// identifier, build version and signature are read once per bundle folder and kept
// for the rest of the process; name and comment are read afresh on every call.
// Every function may be called from any thread; concurrent first calls for one
// bundle read it once and all answer the same value.
class QFBUNDLE_EXPORT BundleServices
{
public:
    BundleServices() = delete;

    // "CFBundleShortVersionString" of the bundle's information dictionary.
    static QString applicationVersion(const platform::Bundle &bundle);
    // The bundle's identifier.
    static QString applicationIdentifier(const platform::Bundle &bundle);
    // "CFBundleVersion" of the bundle's information dictionary.
    static QString applicationBuildVersion(const platform::Bundle &bundle);
    // "CFBundleSignature" of the main bundle, whichever bundle is given.
    static QString applicationSignature(const platform::Bundle &bundle);
    // "CFBundleName" of the main bundle, whichever bundle is given.
    static QString applicationName(const platform::Bundle &bundle);
    // The comment the file manager keeps for the bundle's folder.
    static QString finderComment(const platform::Bundle &bundle);
};
