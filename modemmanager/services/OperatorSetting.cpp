// SPDX-License-Identifier: BSD-3-Clause
#include "OperatorSetting.h"

#include <CommonUtils.h>

namespace mm {

// Looks a key up in the operator's own section first and then in the common one, so a blank
// override counts as none.
QString operatorSetting(const QString& strSection, const QString& strCustomisation,
                        const QString& strKey, QString* pFrom)
{
    if (!strCustomisation.isEmpty()) {
        const QString strOwnSection = strSection + QLatin1Char('.') + strCustomisation;
        QString strValue = CommonUtils::GetSettings(strOwnSection, strKey);
        if (!strValue.trimmed().isEmpty()) {
            if (pFrom) {
                *pFrom = strOwnSection;
            }
            return strValue;
        }
    }
    // Set before the lookup, so the caller can name this section even when the value is empty.
    if (pFrom) {
        *pFrom = strSection;
    }
    return CommonUtils::GetSettings(strSection, strKey);
}

} // namespace mm
