// SPDX-License-Identifier: BSD-3-Clause
// Quits the application once the widget it watches has painted its first frame: the
// end of a timed start. Header only, so that the bare-Qt floor of the start uses it too.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

namespace dashboard {

class FirstFrameExit : public QObject
{
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint && !m_bSeen) {
            m_bSeen = true;
            // Once this paint is done, as the next thing the event loop does.
            QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
        }
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    bool m_bSeen = false;
};

} // namespace dashboard
