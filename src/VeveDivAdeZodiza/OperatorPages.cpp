// SPDX-License-Identifier: BSD-3-Clause
// Operator web pages opened for the SIM's own number.
#include "AddressText.h"
#include "LogLine.h"
#include "MainToolBar.h"
#include "MainToolbarConfigParse.h"
#include "SubscriberNumber.h"

#include <CommonUtils.h>
#include <DeviceService.h>

#include <memory>
#include <new>

using mtb::kSrcMainToolBar;

namespace {

// Number text of the record, read no further than its field even without a NUL.
QByteArray numberField(const UserNumItem& item)
{
    // Stops at the first NUL or at the field's size, whichever comes first. The copy ends in a NUL
    // of its own, which lets callers log it with %s.
    return QByteArray(item.szNumber, int(qstrnlen(item.szNumber, sizeof(item.szNumber))));
}

} // namespace

QString MainToolBar::operatorPageHost(const QString& strSetting) const
{
    // A host from the settings takes precedence; an empty value counts as not set.
    QString strHost = CommonUtils::GetSettings(mtb::kOperatorPagesSection, strSetting);
    if (!strHost.isEmpty()) {
        return strHost;
    }
    // Every name other than the self-care one falls to the billing default, so a further host
    // setting needs a case of its own here.
    return strSetting == mtb::kQuillnetSelfCareHost ? mtb::kDefaultQuillnetSelfCareHost
                                                    : mtb::kDefaultBraskoBillingHost;
}

// Returns an empty string whenever a step fails, so callers cannot tell a failed call from an
// empty record.
QString MainToolBar::getMSIDNNumber()
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    QString strNumber;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
    int32_t nValue3 = 0;
    int32_t nValue4 = 0;
    int32_t nValue5 = 0;
    qCDebug(lcToolBar, "%s: %s: %s: Calling VELT_DevSrv_GetUserNumMemAbility(%d, %d):", MTB_TIME,
            kSrcMainToolBar, __func__, int(nValue2), int(nValue3));
    const int32_t nStatus =
        VELT_DevSrv_GetUserNumMemAbility(&nValue1, &nValue2, &nValue3, &nValue4, &nValue5);
    qCDebug(lcToolBar,
            "%s: %s: %s: Calling VELT_DevSrv_GetUserNumMemAbility(%d, %d) returnes %li:", MTB_TIME,
            kSrcMainToolBar, __func__, int(nValue2), int(nValue3), long(nStatus));
    // The read goes on only after status 0 and with a third value other than 0; otherwise no
    // record is asked for.
    if (nStatus != 0 || nValue3 == 0) {
        return strNumber;
    }
    // The nothrow form turns a failed allocation into a null pointer, and so into an empty number
    // instead of an exception. The smart pointer frees the record on every return below.
    const std::unique_ptr<UserNumItem> pItem(new (std::nothrow) UserNumItem());
    if (!pItem) {
        return strNumber;
    }
    // The record is logged before the service fills it, so its text has to be a valid empty string
    // by then.
    pItem->szNumber[0] = '\0';
    qCDebug(lcToolBar, "%s: %s: %s: Calling VELT_DevSrv_ReadUserNumItem(%d, %s):", MTB_TIME,
            kSrcMainToolBar, __func__, int(nValue2), numberField(*pItem).constData());
    // The second value of the memory description is the index of the own-number record.
    const int32_t nReadStatus = VELT_DevSrv_ReadUserNumItem(nValue2, pItem.get());
    qCDebug(lcToolBar, "%s: %s: %s: VELT_DevSrv_ReadUserNumItem(%d, %s) returned %li:", MTB_TIME,
            kSrcMainToolBar, __func__, int(nValue2), numberField(*pItem).constData(),
            long(nReadStatus));
    if (nReadStatus == 0) {
        // Latin-1 maps each byte to one character, so no byte value can make the conversion fail.
        strNumber = QString::fromLatin1(numberField(*pItem));
    }
    return strNumber;
}

void MainToolBar::onEmail()
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    const QString strNumber = getMSIDNNumber();
    const QString strUrl =
        QStringLiteral("https://") + operatorPageHost(mtb::kQuillnetSelfCareHost) +
        QStringLiteral("/toemail?msisdn=") + mtb::encodeSubscriberNumber(strNumber);
    // Reached even when no number could be read; the page is requested all the same.
    mtb::openAddress(strUrl);
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
}

void MainToolBar::onFreivolumen()
{
    qCDebug(lcToolBar, "%s: %s: %s: called", MTB_TIME, kSrcMainToolBar, __func__);
    const QString strNumber = getMSIDNNumber();
    // A private model, read afresh, so that the device's current customisation counts.
    const MainToolbarConfigParse config;
    // Stays at the model's default "common" when the device service gives no name, and that
    // matches neither branch below.
    const QString strOperator = config.m_strOperatorName;
    QString strUrl;
    // The names are compared exactly, case included, and each selects both a host setting and a
    // path.
    if (strOperator == QLatin1String("Quillnet_C54")) {
        strUrl = QStringLiteral("https://") + operatorPageHost(mtb::kQuillnetSelfCareHost) +
                 QStringLiteral("/tofreeunits?msisdn=") + mtb::encodeSubscriberNumber(strNumber);
    } else if (strOperator == QLatin1String("Brasko_C123")) {
        strUrl = QStringLiteral("https://") + operatorPageHost(mtb::kBraskoBillingHost) +
                 QStringLiteral("/mobileinternet/?msisdn=") +
                 mtb::encodeSubscriberNumber(strNumber);
    }
    // Called for any other customisation name too, with strUrl still empty.
    mtb::openAddress(strUrl);
    qCDebug(lcToolBar, "%s: %s: %s: exit", MTB_TIME, kSrcMainToolBar, __func__);
}
