// SPDX-License-Identifier: BSD-3-Clause
#include <Change.h>

#include <QCoreApplication>

// Looks strResId up in the installed translators under strContext; without a match the id itself
// comes back.
QString Change::tr(const QString& strResId, const QString& strContext)
{
    return QCoreApplication::translate(strContext.toUtf8().constData(),
                                       strResId.toUtf8().constData());
}
