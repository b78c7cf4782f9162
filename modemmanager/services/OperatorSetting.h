// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

namespace mm {

// A host setting that an operator may override: section "<section>.<customisation>"
// first, when it gives more than blanks, then "<section>" itself. Not trimmed.
// pFrom: the section the value came from, so that a bad one is reported where the
// user has to mend it.
QString operatorSetting(const QString& strSection, const QString& strCustomisation,
                        const QString& strKey, QString* pFrom = nullptr);

} // namespace mm
