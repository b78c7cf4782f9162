// SPDX-License-Identifier: BSD-3-Clause
#include <modemmanager/ServiceOptions.h>

#include <CommonUtils.h>

#include <QRegularExpression>

namespace mm {
namespace {

// Turns the text settings of one host section into a ServiceOptions value. fromHostSettings()
// starts from the defaults in the struct and overwrites them field by field; parseOperators()
// handles the operator table and durationSetting() the timeouts. Bad input never stops the
// reading: it is skipped or replaced by the default, and described in pProblems if the caller
// passed a list.
const QLatin1String kSection("ModemManager");

// A duration setting in milliseconds; empty keeps the default.
int durationSetting(const QString& strKey, int nDefault, QStringList* pProblems)
{
    const QString strText = CommonUtils::GetSettings(kSection, strKey).trimmed();
    if (strText.isEmpty()) {
        return nDefault;
    }
    bool bOk = false;
    const int nValue = strText.toInt(&bOk);
    // toInt() also fails on numbers too large for an int, so "0", "-5", "2s" and "99999999999" all
    // end in the default with a problem noted.
    if (bOk && nValue > 0) {
        return nValue;
    }
    if (pProblems) {
        pProblems->append(QStringLiteral("%1/%2: \"%3\" is no positive number of milliseconds; "
                                         "using %4")
                              .arg(kSection, strKey, strText)
                              .arg(nDefault));
    }
    return nDefault;
}

} // namespace

QHash<QString, QString> ServiceOptions::parseOperators(const QString& strText,
                                                       QStringList* pProblems)
{
    static const QRegularExpression reOperatorId(QStringLiteral("^[0-9]{5,6}$"));
    QHash<QString, QString> hashTable;
    const QStringList listEntries =
        strText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& strEntry : listEntries) {
        // Splits at the first equals sign, so "26201=A=B" gives the id "26201" and the name "A=B".
        // Without one, nEquals is -1 and left() returns the whole entry; the check below rejects
        // it before the id is used.
        const int nEquals = strEntry.indexOf(QLatin1Char('='));
        const QString strId = strEntry.left(nEquals);
        const QString strName = nEquals < 0 ? QString() : strEntry.mid(nEquals + 1);
        QString strProblem;
        if (nEquals < 0 || strName.isEmpty()) {
            strProblem = QStringLiteral("\"%1\" is not OPERATORID=CUSTOMISATION").arg(strEntry);
        } else if (!reOperatorId.match(strId).hasMatch()) {
            strProblem =
                QStringLiteral("\"%1\" is no operator id (MCC+MNC, 5 or 6 digits)").arg(strId);
        } else if (hashTable.contains(strId)) {
            // Rejected here because insert() would replace the earlier name.
            strProblem =
                QStringLiteral("operator id %1 is given twice; the first entry counts").arg(strId);
        }
        if (!strProblem.isEmpty()) {
            if (pProblems) {
                pProblems->append(QStringLiteral("ModemManager/Operators: ") + strProblem);
            }
            continue;
        }
        hashTable.insert(strId, strName);
    }
    return hashTable;
}

ServiceOptions ServiceOptions::fromHostSettings(QStringList* pProblems)
{
    ServiceOptions options;
    options.hashOperators =
        parseOperators(CommonUtils::GetSettings(kSection, QStringLiteral("Operators")), pProblems);
    options.strModem = CommonUtils::GetSettings(kSection, QStringLiteral("Modem")).trimmed();
    // The field's current value, still the struct's default, goes in as the fallback, so the
    // defaults are written down in one place.
    options.nCallTimeoutMs =
        durationSetting(QStringLiteral("CallTimeoutMs"), options.nCallTimeoutMs, pProblems);
    options.nRetryIntervalMs =
        durationSetting(QStringLiteral("RetryIntervalMs"), options.nRetryIntervalMs, pProblems);
    options.nConnectTimeoutMs =
        durationSetting(QStringLiteral("ConnectTimeoutMs"), options.nConnectTimeoutMs, pProblems);
    options.nUssdTimeoutMs =
        durationSetting(QStringLiteral("UssdTimeoutMs"), options.nUssdTimeoutMs, pProblems);
    return options;
}

} // namespace mm
