#include "LogRouter.h"

#include <QMetaObject>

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
            LogRouter* pRouter = s_pRouter;
            // Queued also on the GUI thread: the line may be logged from inside a
            // slot of the very widget that shows it.
            QMetaObject::invokeMethod(
                pRouter, [pRouter, type, strMsg]() { Q_EMIT pRouter->lineArrived(type, strMsg); },
                Qt::QueuedConnection);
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
