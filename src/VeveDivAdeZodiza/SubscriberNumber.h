// SPDX-License-Identifier: BSD-3-Clause
// The subscriber number comes from the SIM and is appended to operator addresses.
#pragma once

#include <QLatin1String>
#include <QString>

namespace mtb {

// Settings (section "maintoolbar") with the hosts of the operator web pages.
inline const QString kOperatorPagesSection = QStringLiteral("maintoolbar");
inline const QString kQuillnetSelfCareHost = QStringLiteral("QuillnetSelfCareHost");
inline const QString kBraskoBillingHost = QStringLiteral("BraskoBillingHost");
inline const QString kDefaultQuillnetSelfCareHost = QStringLiteral("selfcare.quillnet.com");
inline const QString kDefaultBraskoBillingHost = QStringLiteral("billing.brasko.com");

// Digits, "+" and "*" pass unchanged; every other byte is percent-encoded, so that a
// crafted number cannot end the query or add to it ("#", "&", "/", "%", blanks...).
QString encodeSubscriberNumber(const QString& strNumber);

} // namespace mtb
