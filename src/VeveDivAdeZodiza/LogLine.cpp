// SPDX-License-Identifier: BSD-3-Clause
#include "LogLine.h"

#include <QTime>

// Defines the plug-in's four logging categories and builds the time and quoted-text pieces that go
// into log lines.
Q_LOGGING_CATEGORY(lcPlugin, "maintoolbar.plugin")
Q_LOGGING_CATEGORY(lcService, "maintoolbar.service")
Q_LOGGING_CATEGORY(lcToolBar, "maintoolbar.toolbar")
Q_LOGGING_CATEGORY(lcConfig, "maintoolbar.config")

namespace mtb {

QByteArray timeStamp()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz")).toLocal8Bit();
}

} // namespace mtb

namespace mtb {

QString streamed(const QString& strText)
{
    // For example, abc becomes "abc" followed by one blank.
    return QLatin1Char('"') + strText + QLatin1String("\" ");
}

} // namespace mtb
