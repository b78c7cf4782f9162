// SPDX-License-Identifier: BSD-3-Clause
#include "LogRouter.h"

#include <QMetaType>

#include <mutex>

namespace dashboard {

namespace {

// Recursive: posting the line may itself log on the same thread.
std::recursive_mutex s_mutex;
LogRouter* s_pRouter = nullptr;
QtMessageHandler s_previous = nullptr;
bool s_bEcho = false;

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
    QtMessageHandler echo = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(s_mutex);
        if (s_pRouter) {
            Q_EMIT s_pRouter->lineLogged(type, strMsg);
        }
        if (s_bEcho) {
            echo = s_previous;
        }
    }
    if (echo) {
        echo(type, context, strMsg);
    }
}

} // namespace dashboard
