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

    // Once full, each entry takes the place of the oldest: the storage never grows again.
    void append(const T& value)
    {
        if (m_list.size() < kLimit) {
            m_list.append(value);
            return;
        }
        m_list[m_nOldest] = value;
        m_nOldest = (m_nOldest + 1) % kLimit;
    }
    void clear()
    {
        m_list.clear();
        m_nOldest = 0;
    }
    // Oldest first.
    QList<T> entries() const
    {
        return m_nOldest == 0 ? m_list : m_list.mid(m_nOldest) + m_list.mid(0, m_nOldest);
    }

private:
    QList<T> m_list;
    int m_nOldest = 0;
};

} // namespace sim
