// SPDX-License-Identifier: BSD-3-Clause
// Ends the process as soon as the widget it watches has painted its first frame: the
// end of a timed start, before any later work and without teardown. Header only, so
// that the bare-Qt floor of the start uses it too.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>

#include <unistd.h>

namespace dashboard {

class FirstFrameExit : public QObject
{
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::Paint) {
            return QObject::eventFilter(pWatched, pEvent);
        }
        // Paint first, then stop at once: what comes after the frame is not the start.
        pWatched->removeEventFilter(this);
        QCoreApplication::sendEvent(pWatched, pEvent);
        std::fflush(nullptr);
        ::_exit(0);
    }
};

} // namespace dashboard
