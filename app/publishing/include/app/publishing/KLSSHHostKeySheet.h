#pragma once

#include "platform/network/SftpConnection.h"

#include <QDialog>

class KLSFTPAccount;
class QLabel;
class QPushButton;

// The sheet that asks whether to trust an SFTP server met for the first time:
// it names the host (and its port when not 22), the key's type and its SHA256
// fingerprint, selectable, so that the user can compare it with the one the
// server's owner gave. "Do Not Connect" is the default button and what
// closing the sheet means; only "Connect" trusts the host.
class KLSSHHostKeySheet : public QDialog
{
public:
    explicit KLSSHHostKeySheet(const platform::SshHostKey &key, QWidget *parent = nullptr);

    // The SFTP accounts' host key question: the sheet on the active window,
    // answered before the connection goes on.
    static bool askToTrust(const platform::SshHostKey &key, KLSFTPAccount &account);

    QLabel *fingerprintLabel() const { return mFingerprint; }
    QPushButton *refuseButton() const { return mRefuse; }
    QPushButton *trustButton() const { return mTrust; }

private:
    QLabel *mFingerprint = nullptr;
    QPushButton *mRefuse = nullptr;
    QPushButton *mTrust = nullptr;
};
