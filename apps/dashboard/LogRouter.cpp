// SPDX-License-Identifier: BSD-3-Clause
#include "LogRouter.h"

#include "DashboardLog.h"

#include <QMetaType>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace dashboard {

namespace {

// Recursive: posting the line may itself log on the same thread.
std::recursive_mutex s_mutex;
LogRouter* s_pRouter = nullptr;
QtMessageHandler s_previous = nullptr;
bool s_bEcho = false;

// Qt's own messages come in its "qt." categories or in the default one, which the
// dashboard, the host and the plug-in leave alone.
bool isQtNote(const QMessageLogContext& context)
{
    const char* pszCategory = context.category ? context.category : "default";
    return std::strncmp(pszCategory, "qt.", 3) == 0 || std::strcmp(pszCategory, "default") == 0;
}

bool isDashboardLine(const QMessageLogContext& context)
{
    return context.category && std::strcmp(context.category, lcDashboard().categoryName()) == 0;
}

} // namespace

LogRouter::LogRouter(bool bEcho, QObject* pParent)
    : QObject(pParent)
{
    // Queued also on the GUI thread: the line may be logged from inside a slot of the
    // very widget that shows it.
    qRegisterMetaType<QtMsgType>("QtMsgType");
    connect(this, &LogRouter::lineLogged, this, &LogRouter::lineArrived, Qt::QueuedConnection);
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    s_pRouter = this;
    s_bEcho = bEcho;
    s_previous = qInstallMessageHandler(&LogRouter::handler);
}

LogRouter::~LogRouter()
{
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    qInstallMessageHandler(s_previous);
    s_pRouter = nullptr;
    s_previous = nullptr;
}

void LogRouter::handler(QtMsgType type, const QMessageLogContext& context, const QString& strMsg)
{
    const bool bQtNote = isQtNote(context);
    // Qt's critical and fatal messages end or break the program: they always show.
    const bool bSevere = type == QtCriticalMsg || type == QtFatalMsg;
    const bool bOwnWarning = isDashboardLine(context) && type != QtDebugMsg && type != QtInfoMsg;
    QtMessageHandler echo = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(s_mutex);
        if (s_pRouter && !bQtNote) {
            Q_EMIT s_pRouter->lineLogged(type, strMsg);
        }
        if (s_bEcho || (bQtNote && bSevere)) {
            echo = s_previous;
        }
    }
    if (bOwnWarning) {
        // The text names the program already, as its other lines on the terminal do.
        std::fprintf(stderr, "%s\n", qUtf8Printable(strMsg));
    } else if (echo) {
        echo(type, context, strMsg);
    }
}

} // namespace dashboard
