// SPDX-License-Identifier: BSD-3-Clause
// A program the tests run beside them (the bus daemon, the mock, mmcli), started with
// posix_spawn rather than QProcess: the thread sanitizer cannot follow the fork that
// QProcess makes in a threaded process, and the bus tests must run under it. Standard
// output goes to a pipe that the caller reads, or into the log with standard error.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <sys/types.h>

namespace mmmock {

class ChildProcess
{
public:
    enum class Output { Pipe, Log };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Looks the program up on PATH; the environment is this process's with the given
    // variables set.
    bool start(const QString& strProgram, const QStringList& listArguments,
               const QHash<QByteArray, QByteArray>& hashEnvironment, Output output,
               QString* pError);
    bool isRunning();
    // Waits for the program to end: its exit status, or -1 when it did not end in time
    // (it keeps running) or was killed by a signal.
    int waitForExit(int nTimeoutMs);
    // SIGTERM, then SIGKILL after five seconds; a stopped program is continued first.
    void stop();
    // For tests of what a peer's crash or freeze does: SIGKILL, SIGSTOP, SIGCONT.
    bool sendSignal(int nSignal);
    // One line of standard output without its end, empty when none came in time.
    QByteArray readLine(int nTimeoutMs);
    // The read end of the standard output pipe, for a reader of its own.
    int outputDescriptor() const { return m_nOutput; }
    // What the program wrote to standard error (and to standard output with Output::Log).
    QString log() const;

private:
    void closeOutput();

    pid_t m_pid = -1;
    int m_nOutput = -1;
    QByteArray m_baPending;
    QTemporaryFile m_log;
};

} // namespace mmmock
