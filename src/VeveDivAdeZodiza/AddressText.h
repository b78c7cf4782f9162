// SPDX-License-Identifier: BSD-3-Clause
// Web addresses on their way to the host's browser: configured button addresses,
// the logo link and the operator pages.
#pragma once

#include <QString>
#include <QUrl>

namespace mtb {

// The text without the blanks around it (what XML gives for an attribute wrapped
// onto the next line), parsed with Qt's tolerant parsing. Invalid when the text is no
// address even so; that is logged as a warning naming the text.
QUrl parseAddress(const QString& strText);

// The address with "http://" in front, unless it is "about:blank" or begins with
// "http" and is longer than that.
QString withHttpPrefix(QString strAddress);

// CommonUtils::OpenUrl with every control character percent-encoded (as UTF-8), so
// that no line feed or other control reaches the browser from any source.
bool openAddress(const QString& strAddress);

} // namespace mtb
