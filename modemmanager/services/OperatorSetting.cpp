// SPDX-License-Identifier: BSD-3-Clause
#include "OperatorSetting.h"

#include <CommonUtils.h>

namespace mm {

QString operatorSetting(const QString& strSection, const QString& strCustomisation,
                        const QString& strKey)
{
    if (!strCustomisation.isEmpty()) {
        QString strValue =
            CommonUtils::GetSettings(strSection + QLatin1Char('.') + strCustomisation, strKey);
        if (!strValue.trimmed().isEmpty()) {
            return strValue;
        }
    }
    return CommonUtils::GetSettings(strSection, strKey);
}

} // namespace mm
