// SPDX-License-Identifier: BSD-3-Clause
// What the benchmarks on the mock's bus share: waiting on the GUI thread's event loop,
// as the dashboard does, and a set-up made on first use that goes before the
// application object, with its widgets.
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <memory>

namespace mtbbench {

// Runs the event loop until done() or the time is up; false when it is.
inline bool waitFor(const std::function<bool()>& done, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

template <typename T> class LazyFixture
{
public:
    T& get()
    {
        if (!m_pFixture) {
            m_pFixture = std::make_unique<T>();
        }
        return *m_pFixture;
    }
    void reset() { m_pFixture.reset(); }

private:
    std::unique_ptr<T> m_pFixture;
};

} // namespace mtbbench
