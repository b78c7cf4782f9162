// SPDX-License-Identifier: BSD-3-Clause
#include "HostState.h"

#include <CommonUtils.h>
#include <sim/SimHost.h>

#include <functional>
#include <mutex>

using sim::HostState;
using sim::hostState;
using sim::SimHost;

// The copy is made before the lock is released, so later setters can't change what the caller
// holds.
QString CommonUtils::GetPluginLibraryPath()
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.strPluginLibraryPath;
}

// A pair that was never set gives an empty string and, unlike with operator[], is not added to the
// hash.
QString CommonUtils::GetSettings(const QString& strSection, const QString& strKey)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.hashSettings.value(qMakePair(strSection, strKey));
}

QStringList CommonUtils::GetUIEmbedPlugibList()
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.listEmbedded;
}

// Recording comes before locking because record() takes the same non-recursive mutex; the other
// order would deadlock.
ILayoutPlugin* CommonUtils::GetLayoutPlugin()
{
    SimHost::record(QStringLiteral("CommonUtils::GetLayoutPlugin()"));
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.pLayout;
}

IDeviceMgrPlugin* CommonUtils::GetDeviceMgrPlugin()
{
    SimHost::record(QStringLiteral("CommonUtils::GetDeviceMgrPlugin()"));
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.pDeviceMgr;
}

// The URL is listed before the handler runs, so the handler already finds it in openedUrls(). The
// fixed result counts only without a handler.
bool CommonUtils::OpenUrl(const QString& strUrl)
{
    SimHost::record(QStringLiteral("CommonUtils::OpenUrl(%1)").arg(strUrl));
    HostState& state = hostState();
    std::function<bool(const QString&)> handler;
    bool bResult = true;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.listOpenedUrls.append(strUrl);
        // A copy stays callable even if another thread replaces the handler meanwhile.
        handler = state.openUrlHandler;
        bResult = state.bOpenUrlResult;
    }
    // The handler runs unlocked: it may well ask the host what was opened.
    return handler ? handler(strUrl) : bResult;
}
