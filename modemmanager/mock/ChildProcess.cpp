// SPDX-License-Identifier: BSD-3-Clause
#include "ChildProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs one program at a time through posix_spawnp and holds what belongs to it: its pid, the read
// end of its output pipe, output read but not yet handed on, and a temporary file for its log.
// start() ends an earlier program before it spawns the next, and stop() ends the program and drops
// its pipe. The pid is -1 while no program is held. isRunning(), waitForExit() and stop() can each
// reap the program with waitpid and then reset the pid, so that no later signal goes to a number
// the system may have given to another process.
extern char** environ;

namespace mmmock {
namespace {

QString systemError(const char* pszWhat, int nError)
{
    return QString::fromLatin1(pszWhat) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(nError));
}

// NAME=VALUE entries: this process's environment with the overrides in place.
std::vector<QByteArray> environmentWith(const QHash<QByteArray, QByteArray>& hashOverrides)
{
    // An inherited entry is left out when its name is overridden, so no name stands twice, where
    // the program might find the old value first. With PATH=/bin inherited and PATH overridden as
    // /opt, only PATH=/opt is passed.
    std::vector<QByteArray> listEntries;
    for (char** ppEntry = environ; *ppEntry != nullptr; ++ppEntry) {
        const QByteArray baEntry(*ppEntry);
        if (!hashOverrides.contains(baEntry.left(baEntry.indexOf('=')))) {
            listEntries.push_back(baEntry);
        }
    }
    for (auto it = hashOverrides.constBegin(); it != hashOverrides.constEnd(); ++it) {
        listEntries.push_back(it.key() + '=' + it.value());
    }
    return listEntries;
}

// The pointers lead into the strings' own buffers: the vector passed in must outlive the result
// and stay unchanged while it is used. The closing null is how exec finds the end of argv and
// envp.
std::vector<char*> pointersTo(std::vector<QByteArray>& listStrings)
{
    std::vector<char*> listPointers;
    listPointers.reserve(listStrings.size() + 1);
    for (QByteArray& baString : listStrings) {
        listPointers.push_back(baString.data());
    }
    listPointers.push_back(nullptr);
    return listPointers;
}

} // namespace

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::start(const QString& strProgram, const QStringList& listArguments,
                         const QHash<QByteArray, QByteArray>& hashEnvironment, Output output,
                         QString* pError)
{
    stop();
    if (!m_log.open()) {
        *pError = QStringLiteral("no log file for ") + strProgram + QStringLiteral(": ") +
                  m_log.errorString();
        return false;
    }
    // The file is kept from one start to the next, so an earlier program's text is cut off here.
    m_log.resize(0);
    int aPipe[2] = {-1, -1};
    // Close-on-exec keeps both pipe ends out of the spawned programs; the copy that dup2 puts on
    // standard output does not carry the flag and stays open.
    if (output == Output::Pipe && pipe2(aPipe, O_CLOEXEC) != 0) {
        *pError = systemError("pipe", errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order they are added: standard error must be open before
    // standard output can be made a copy of it.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                     QFile::encodeName(m_log.fileName()).constData(),
                                     O_WRONLY | O_APPEND, 0);
    if (output == Output::Pipe) {
        posix_spawn_file_actions_adddup2(&actions, aPipe[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    }
    std::vector<QByteArray> listArgumentStrings{QFile::encodeName(strProgram)};
    for (const QString& strArgument : listArguments) {
        listArgumentStrings.push_back(strArgument.toLocal8Bit());
    }
    std::vector<QByteArray> listEnvironment = environmentWith(hashEnvironment);
    const std::vector<char*> argv = pointersTo(listArgumentStrings);
    const std::vector<char*> envp = pointersTo(listEnvironment);
    const int nResult =
        posix_spawnp(&m_pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (output == Output::Pipe) {
        // The parent gives up its write end: while it held one, readLine() would never see the end
        // of the output after the program has ended.
        close(aPipe[1]);
        m_nOutput = aPipe[0];
    }
    if (nResult != 0) {
        // posix_spawn leaves the pid unspecified on failure, and a stray number must not be waited
        // for or signalled later.
        m_pid = -1;
        closeOutput();
        *pError = systemError(qPrintable(strProgram + QStringLiteral(" does not start")), nResult);
        return false;
    }
    return true;
}

// Asks without blocking, and reaps the program if it has ended; its exit status is dropped then,
// so a later waitForExit() gives -1. A program stopped by SIGSTOP still counts as running.
bool ChildProcess::isRunning()
{
    if (m_pid <= 0) {
        return false;
    }
    int nStatus = 0;
    if (waitpid(m_pid, &nStatus, WNOHANG) == m_pid) {
        m_pid = -1;
        return false;
    }
    return true;
}

int ChildProcess::waitForExit(int nTimeoutMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    while (m_pid > 0) {
        int nStatus = 0;
        const pid_t nDone = waitpid(m_pid, &nStatus, WNOHANG);
        if (nDone == m_pid) {
            m_pid = -1;
            return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
        }
        if (nDone < 0 || deadline.hasExpired()) {
            return -1;
        }
        // Short naps: the benchmarks time programs that end within milliseconds.
        QThread::usleep(100);
    }
    return -1;
}

bool ChildProcess::sendSignal(int nSignal)
{
    // The isRunning() check comes first so that a program that has ended is reaped instead of
    // signalled.
    return isRunning() && kill(m_pid, nSignal) == 0;
}

void ChildProcess::stop()
{
    if (isRunning()) {
        // A stopped program would not act on SIGTERM until it is continued.
        kill(m_pid, SIGCONT);
        kill(m_pid, SIGTERM);
        QDeadlineTimer deadline(5000);
        while (isRunning() && !deadline.hasExpired()) {
            QThread::msleep(5);
        }
        // The pid is still set only when the five seconds ran out. SIGKILL cannot be caught or
        // ignored, so this wait may block.
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }
    closeOutput();
}

QByteArray ChildProcess::readLine(int nTimeoutMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    // A line already buffered is returned without touching the pipe: if one read brings "a\nb\n",
    // this call gives "a" and the next gives "b".
    while (!m_baPending.contains('\n') && m_nOutput >= 0 && !deadline.hasExpired()) {
        pollfd descriptor{m_nOutput, POLLIN, 0};
        if (poll(&descriptor, 1, int(deadline.remainingTime())) <= 0) {
            continue;
        }
        char aBuffer[4096];
        const ssize_t nRead = read(m_nOutput, aBuffer, sizeof aBuffer);
        // Zero is the end of the output. Text without a line end stays pending and is not
        // returned.
        if (nRead <= 0) {
            break;
        }
        m_baPending.append(aBuffer, int(nRead));
    }
    const int nEnd = m_baPending.indexOf('\n');
    if (nEnd < 0) {
        return QByteArray();
    }
    const QByteArray baLine = m_baPending.left(nEnd);
    m_baPending.remove(0, nEnd + 1);
    return baLine;
}

QString ChildProcess::log() const
{
    QFile file(m_log.fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed()
                                          : QString();
}

void ChildProcess::closeOutput()
{
    if (m_nOutput >= 0) {
        close(m_nOutput);
        m_nOutput = -1;
    }
    m_baPending.clear();
}

} // namespace mmmock
