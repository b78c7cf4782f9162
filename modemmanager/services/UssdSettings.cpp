// SPDX-License-Identifier: BSD-3-Clause
#include <modemservices/UssdSettings.h>

#include "OperatorSetting.h"

#include <CommonUtils.h>

#include <QRegularExpression>

namespace mm {
namespace {

// Turns the host's USSD settings into a UssdSettings value and answers two questions from it:
// which code a start mode sends, and which flags a SIM gets. fromHostSettings reads the mode codes
// through operatorSetting and hands the flag table's text to parseDynamicFlags. Bad entries are
// reported and skipped, so one mistake does not cost the rest of the table. The lookups only read
// what was loaded.
const QLatin1String kSection("ModemManager.Ussd");

} // namespace

QList<UssdSettings::DynamicEntry> UssdSettings::parseDynamicFlags(const QString& strText,
                                                                  QStringList* pProblems)
{
    static const QRegularExpression reKey(QStringLiteral("^[0-9]{1,15}$"));
    QList<DynamicEntry> listEntries;
    const QStringList listWords =
        strText.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& strWord : listWords) {
        const int nEquals = strWord.indexOf(QLatin1Char('='));
        // Without "=", nEquals is -1 and left() gives the whole word; the check on nEquals below
        // rejects it.
        const QString strKey = strWord.left(nEquals);
        // Decimal or 0x hex only: base 0 would read a leading zero as octal, and newer Qt
        // also "0b" as binary.
        const QString strFlags = nEquals < 0 ? QString() : strWord.mid(nEquals + 1);
        const bool bHex = strFlags.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
        bool bOk = false;
        // toInt clears bOk on an empty, malformed or overflowing number. "0x1F" gives 31 and "010"
        // gives 10.
        const int nFlags = bHex ? strFlags.mid(2).toInt(&bOk, 16) : strFlags.toInt(&bOk, 10);
        if (nEquals < 0 || !bOk || nFlags < 0 || !reKey.match(strKey).hasMatch()) {
            if (pProblems) {
                pProblems->append(QStringLiteral("%1/DynamicFlags: \"%2\" is not KEY=FLAGS "
                                                 "(KEY: IMSI prefix or operator id, FLAGS: a "
                                                 "number)")
                                      .arg(kSection, strWord));
            }
            continue;
        }
        listEntries.append(DynamicEntry{strKey, nFlags});
    }
    return listEntries;
}

UssdSettings UssdSettings::fromHostSettings(const QString& strCustomisation, QStringList* pProblems)
{
    UssdSettings settings;
    // operatorSetting returns the value untrimmed; trimming here makes a blank one empty, which
    // means the mode has no code.
    settings.strMode0 =
        operatorSetting(kSection, strCustomisation, QStringLiteral("Mode0")).trimmed();
    settings.strMode1 =
        operatorSetting(kSection, strCustomisation, QStringLiteral("Mode1")).trimmed();
    settings.strMode5 =
        operatorSetting(kSection, strCustomisation, QStringLiteral("Mode5")).trimmed();
    settings.listDynamic = parseDynamicFlags(
        CommonUtils::GetSettings(kSection, QStringLiteral("DynamicFlags")), pProblems);
    return settings;
}

QString UssdSettings::codeForMode(int nMode) const
{
    switch (nMode) {
    case 0:
        return strMode0;
    case 1:
        return strMode1;
    case 5:
        return strMode5;
    default:
        return QString();
    }
}

std::optional<int> UssdSettings::dynamicFlags(const QString& strImsi,
                                              const QString& strOperatorId) const
{
    const DynamicEntry* pBest = nullptr;
    for (const DynamicEntry& entry : listDynamic) {
        const bool bMatches = (!strImsi.isEmpty() && strImsi.startsWith(entry.strKey)) ||
                              (!strOperatorId.isEmpty() && strOperatorId == entry.strKey);
        // Strictly longer, so of two equal keys the first listed wins. With "001=1 00101=2", an
        // IMSI starting with 00101 gets 2 in whichever order the pairs stand.
        if (bMatches && (!pBest || entry.strKey.size() > pBest->strKey.size())) {
            pBest = &entry;
        }
    }
    return pBest ? std::optional<int>(pBest->nFlags) : std::nullopt;
}

} // namespace mm
