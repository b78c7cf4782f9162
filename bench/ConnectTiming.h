// SPDX-License-Identifier: BSD-3-Clause
// The connect benchmarks' timed round: from the disconnected state, a press of the
// toolbar's connect button until the button shows the connected state.
#pragma once

#include "EventLoopFixture.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace mtbbench {

// What a round says when it cannot go on.
struct ConnectTexts
{
    const char* pszNotReady;
    const char* pszNoDisconnect;
    const char* pszNeverConnected;
};

// Setup has bReady, disconnect(), pConnect (the button's action) and showsConnected().
template <typename Setup>
void timeClickToConnected(benchmark::State& state, Setup& bench, const ConnectTexts& texts)
{
    if (!bench.bReady) {
        state.SkipWithError(texts.pszNotReady);
        return;
    }
    for (auto _ : state) {
        if (!bench.disconnect()) {
            state.SkipWithError(texts.pszNoDisconnect);
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        bench.pConnect->trigger();
        if (!waitFor([&bench] { return bench.showsConnected(); }, std::chrono::seconds(10))) {
            state.SkipWithError(texts.pszNeverConnected);
            return;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace mtbbench
