// SPDX-License-Identifier: BSD-3-Clause
// The model as the plug-in makes it: the customisation name from the device service,
// the plug-in library path from the host's core library.
#include "LogLine.h"
#include "MainToolbarConfigParse.h"

#include <CommonUtils.h>
#include <DeviceService.h>

#include <cstring>

using mtb::kSrcConfigParse;

MainToolbarConfigParse* MainToolbarConfigParse::getInstance()
{
    if (!s_pInstance) {
        s_pInstance = new MainToolbarConfigParse;
    }
    return s_pInstance;
}

MainToolbarConfigParse::MainToolbarConfigParse()
{
    m_strOperatorName = getOperatorName();
    m_input.strOperatorName = m_strOperatorName;
    m_input.strPluginPath = CommonUtils::GetPluginLibraryPath();
    ReadXmlInformation();
}

QString MainToolbarConfigParse::getOperatorName()
{
    qCDebug(lcConfig, "%s: %s: %s: called", MTB_TIME, kSrcConfigParse, __func__);
    qCDebug(lcConfig, "%s : %s : %s : Entered", MTB_TIME, kSrcConfigParse, __func__);
    char szName[VELT_CUSTOMIZE_NAME_BUFFER_SIZE];
    std::memset(szName, 0, sizeof(szName));
    qCDebug(lcConfig, "========> %s : %s : %s : VELT_DevSrv_GetCustomizeName called", MTB_TIME,
            kSrcConfigParse, __func__);
    if (VELT_DevSrv_GetCustomizeName(szName) == 0) {
        qCDebug(lcConfig, "<======== %s : %s : %s : VELT_DevSrv_GetCustomizeName Success", MTB_TIME,
                kSrcConfigParse, __func__);
        // The service may fill the whole buffer without a NUL: never read past it.
        m_strOperatorName = QString::fromLocal8Bit(szName, int(qstrnlen(szName, sizeof(szName))));
    } else {
        qCDebug(lcConfig, "<======== %s : %s : %s : VELT_DevSrv_GetCustomizeName failed", MTB_TIME,
                kSrcConfigParse, __func__);
    }
    qCDebug(lcConfig, "%s : %s : %s : Exit", MTB_TIME, kSrcConfigParse, __func__);
    return m_strOperatorName;
}
