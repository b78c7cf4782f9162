// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "HostCoreExport.h"

#include <QString>

class HOST_CORE_EXPORT Change
{
public:
    // Text of a resource id in the current language, looked up in a context
    // (a plug-in's name, or "XFramePlugin" for configured texts).
    static QString tr(const QString& strResId, const QString& strContext);
};
