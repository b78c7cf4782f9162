#include "LogFilter.h"

#include <QtGlobal>

#include <cstring>

namespace {

QtMessageHandler s_previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    if (type == QtDebugMsg && context.category &&
        std::strcmp(context.category, "maintoolbar.config") == 0) {
        return;
    }
    s_previous(type, context, strMessage);
}

} // namespace

void installReaderLogFilter()
{
    s_previous = qInstallMessageHandler(&filter);
}
