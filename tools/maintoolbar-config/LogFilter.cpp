// SPDX-License-Identifier: BSD-3-Clause
#include "LogFilter.h"

#include <QLoggingCategory>

void disableReaderLog()
{
    // Off at the category, so that the reader does not even format its lines.
    QLoggingCategory::setFilterRules(QStringLiteral("maintoolbar.config.debug=false"));
}
