#pragma once

#include <QStringList>

// The body of a worker program, called as
//     <worker> <kind> <output path> [argument…]
// Runs the job kind of that name (KLJobKind) with the arguments, writing into
// the output path, and sends its job the kind's progress and exactly one
// final report over platform::WorkerChannel: finished, failed with the
// kind's error (an unknown kind among them) or cancelled; an output that is
// not finished is removed first. Answers the process's exit status: 0 once
// the final report is out, 2 when the call names no kind and output.
class KLJobWorker
{
public:
    KLJobWorker() = delete;

    // arguments as QCoreApplication::arguments() gives them, the program first.
    static int run(const QStringList &arguments);
};
