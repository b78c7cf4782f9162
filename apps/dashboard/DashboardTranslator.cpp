// SPDX-License-Identifier: BSD-3-Clause
#include "DashboardTranslator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtGlobal>

#include <utility>

namespace dashboard {

DashboardTranslator::DashboardTranslator(const QString& strTranslations,
                                         const QString& strLanguage)
    : m_strDirectory(strTranslations + QStringLiteral("/dashboard"))
{
    setLanguage(strLanguage);
}

DashboardTranslator::~DashboardTranslator()
{
    replace(nullptr);
}

QString DashboardTranslator::filePath(const QString& strLanguage) const
{
    return m_strDirectory + QStringLiteral("/dashboard_") + strLanguage + QStringLiteral(".qm");
}

bool DashboardTranslator::setLanguage(const QString& strLanguage)
{
    // The sources are English: English needs no translator (one installed anyway when a
    // file for it is there, as the host does).
    const bool bEnglish = strLanguage.isEmpty() || strLanguage == QLatin1String("en");
    const QString strFile = filePath(strLanguage);
    // QTranslator::load falls back to shortened names; only the exact file counts.
    std::unique_ptr<QTranslator> pTranslator;
    if (!strLanguage.isEmpty() && QFileInfo(strFile).isFile()) {
        pTranslator = std::make_unique<QTranslator>();
        if (!pTranslator->load(strFile)) {
            pTranslator.reset();
        }
    }
    const bool bLoaded = pTranslator != nullptr;
    replace(std::move(pTranslator));
    m_strLoaded = bLoaded ? strLanguage : QString();
    if (bLoaded || bEnglish) {
        return true;
    }
    qWarning("maintoolbar-dashboard: no translation \"%s\" of the dashboard; its texts stay in "
             "English",
             qPrintable(strFile));
    return false;
}

void DashboardTranslator::replace(std::unique_ptr<QTranslator> pNew)
{
    // Each change sends LanguageChange, which the widgets answer once it is delivered.
    if (m_pTranslator && QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(m_pTranslator.get());
    }
    m_pTranslator = std::move(pNew);
    if (m_pTranslator && QCoreApplication::instance()) {
        QCoreApplication::installTranslator(m_pTranslator.get());
    }
}

} // namespace dashboard
