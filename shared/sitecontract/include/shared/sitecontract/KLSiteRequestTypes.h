#pragma once

#include <QtGlobal>

// What a site request asks of its site (the request's requestType()). 3, 4, 12
// and 13 are not used. A plug-in serves only the types its site offers.
enum KLSiteRequestType : qint64 {
    kSignInRequestType = 1,             // interactive sign-in
    kFetchDestinationsRequestType = 2,  // folders, notebooks or blogs
    kUploadRequestType = 5,             // one child request per item, in a KLShareBatchRequest
    kFetchCategoriesRequestType = 6,    // a video site's upload categories
    kChangeDirectoryRequestType = 7,    // go to a remote folder and list it
    kCreateRemoteFolderRequestType = 8, // a new remote folder
    kSignOutRequestType = 9,            // sign out and forget the sign-in
    kCreateFolderRequestType = 10,      // a new folder or notebook
    kRestoreSignInRequestType = 11,     // a stored sign-in, without the user
    kPrepareUploadRequestType = 14,     // before an upload whose link is copied or opened
};
