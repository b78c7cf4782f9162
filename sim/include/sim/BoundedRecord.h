// SPDX-License-Identifier: BSD-3-Clause
// What the simulated host records of the calls it gets, up to a bound. A test's own run
// reads every entry; a long run (a benchmark's millions of calls, the demo dashboard, a
// fuzzer) keeps the latest kLimit only, so that recording never fills the memory.
#pragma once

#include <QList>
#include <QtGlobal>

namespace sim {

template <typename T> class BoundedRecord
{
public:
    // Far above any test's run, a few MiB of entries at most.
    static constexpr int kLimit = 1 << 16;

    void append(const T& value)
    {
        if (m_list.size() >= kLimit) {
            m_list.removeFirst();
            ++m_nDropped;
        }
        m_list.append(value);
    }
    void clear()
    {
        m_list.clear();
        m_nDropped = 0;
    }
    const QList<T>& entries() const { return m_list; }
    // Entries that went to keep the bound since the last clear.
    qint64 dropped() const { return m_nDropped; }

private:
    QList<T> m_list;
    qint64 m_nDropped = 0;
};

} // namespace sim
