// SPDX-License-Identifier: BSD-3-Clause
// An IUIPlugin for a plug-in that is a UI plug-in only in name: it shows no window of
// its own, and every operation but Launch and GetName does nothing and reports
// nothing, as the host expects of such a plug-in.
#pragma once

#include "PluginInterfaces.h"

class UIPluginDefaults : public IUIPlugin
{
public:
    bool Init() override { return true; }
    int Reserved3() override { return 0; }
    QString Reserved4() override { return QString(); }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    bool QueryInterface(int, void**) override { return false; }
    void Reserved1() override {}
    int Reserved2() override { return 0; }
    void Destroy() override {}
    void UnSDKRegisterEvent() override {}
    bool ShowWindow(QWidget*, const QRect&) override { return false; }
    void HideWindow() override {}
    void FitSize(const QRect&) override {}
    int Reserved7() override { return 0; }
    bool Reserved8(const QString&) override { return false; }
};
