// SPDX-License-Identifier: BSD-3-Clause
// What the test process holds: live heap blocks as the allocator in use counts them,
// and resident pages. A sanitized build counts through its own allocator, so the
// including target defines MTB_SANITIZED there.
#pragma once

#include <QFile>
#include <QList>

#ifdef MTB_SANITIZED
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include <unistd.h>

namespace testsupport {

inline qint64 liveHeapBytes()
{
#ifdef MTB_SANITIZED
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
#endif
}

inline qint64 residentBytes()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> listFields = file.readAll().simplified().split(' ');
    return listFields.size() > 1 ? listFields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

} // namespace testsupport
