#pragma once

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>

#include <csignal>
#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

// The account a test's processes run as: by default the test's own; another
// one's (an unprivileged user for programs that refuse to run as root), whose
// processes end with the test and which owns the folders handed to it.
struct ProcessOwner
{
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();

    bool isOtherThanTest() const { return uid != ::geteuid() || gid != ::getegid(); }

    // The process, once started, runs as this account and gets SIGKILL when
    // the test's thread that started it ends.
    void setUp(QProcess &process) const
    {
        if (!isOtherThanTest())
            return;
        const uid_t user = uid;
        const gid_t group = gid;
        // Between fork and exec: system calls only.
        process.setChildProcessModifier([user, group] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
                ::_exit(127);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
    }

    // The folder and everything in it become this account's; whether all did.
    bool take(const QString &folder) const
    {
        if (!isOtherThanTest())
            return true;
        bool all = ::lchown(QFile::encodeName(folder).constData(), uid, gid) == 0;
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            all = ::lchown(QFile::encodeName(entries.next()).constData(), uid, gid) == 0 && all;
        return all;
    }
};

} // namespace testsupport
