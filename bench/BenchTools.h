#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QFRequestProtocol;

namespace bench {

// Runs a program to its end, its input on its standard input, while the main
// thread's loop goes on serving what the benchmark runs there (a local
// server); its standard output, or nothing when it did not start or failed.
std::optional<QByteArray> runTool(const QString &program, const QStringList &arguments, const QByteArray &input = {});

// Runs the main thread's loop until the request has finished.
void runToTheEnd(const std::shared_ptr<QFRequestProtocol> &request);

} // namespace bench
