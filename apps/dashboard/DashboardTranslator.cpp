// SPDX-License-Identifier: BSD-3-Clause
#include "DashboardTranslator.h"

#include "DashboardLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QtGlobal>

#include <utility>

namespace dashboard {

// Keeps up to two translators installed for one language: one for the dashboard's own texts, one
// for the texts of Qt's dialogs. setLanguage() loads both files and passes each result, which may
// be null, to replace(), which takes the old translator out before the new one goes in. The two
// are independent, so one can be present without the other. The constructor ignores the result of
// setLanguage(), so a missing file leaves a warning and English texts.
DashboardTranslator::DashboardTranslator(const QString& strTranslations, const QString& strLanguage)
    : m_strDirectory(strTranslations + QStringLiteral("/dashboard"))
{
    setLanguage(strLanguage);
}

DashboardTranslator::~DashboardTranslator()
{
    // A null replacement removes the translator from the application and then frees it.
    replace(m_pTranslator, nullptr);
    replace(m_pQtTranslator, nullptr);
}

QString DashboardTranslator::filePath(const QString& strLanguage) const
{
    return m_strDirectory + QStringLiteral("/dashboard_") + strLanguage + QStringLiteral(".qm");
}

QString DashboardTranslator::qtFilePath(const QString& strLanguage)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 offers path() in place of the older location().
    const QString strDirectory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString strDirectory = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    return strDirectory + QStringLiteral("/qtbase_") + strLanguage + QStringLiteral(".qm");
}

std::unique_ptr<QTranslator> DashboardTranslator::load(const QString& strFile)
{
    // QTranslator::load falls back to shortened names; only the exact file counts.
    if (!QFileInfo(strFile).isFile()) {
        return nullptr;
    }
    auto pTranslator = std::make_unique<QTranslator>();
    if (!pTranslator->load(strFile)) {
        // An unreadable file gives null just like a missing one, so callers handle both alike.
        return nullptr;
    }
    return pTranslator;
}

bool DashboardTranslator::setLanguage(const QString& strLanguage)
{
    // The sources are English: English needs no translator (one installed anyway when a
    // file for it is there, as the host does).
    const bool bEnglish = strLanguage.isEmpty() || strLanguage == QLatin1String("en");
    std::unique_ptr<QTranslator> pTranslator =
        strLanguage.isEmpty() ? nullptr : load(filePath(strLanguage));
    const bool bLoaded = pTranslator != nullptr;
    replace(m_pTranslator, std::move(pTranslator));
    // Names the language whose file is really installed, not the one asked for; it is empty for
    // English without a file.
    m_strLoaded = bLoaded ? strLanguage : QString();
    std::unique_ptr<QTranslator> pQtTranslator = bEnglish ? nullptr : load(qtFilePath(strLanguage));
    // A missing Qt file only warns. With "de" and just the dashboard's file there, the result is
    // still true.
    if (!bEnglish && !pQtTranslator) {
        qCWarning(lcDashboard,
                  "maintoolbar-dashboard: no translation \"%s\" of Qt's own texts; the buttons "
                  "of its dialogs stay in English",
                  qPrintable(qtFilePath(strLanguage)));
    }
    replace(m_pQtTranslator, std::move(pQtTranslator));
    if (bLoaded || bEnglish) {
        return true;
    }
    qCWarning(lcDashboard,
              "maintoolbar-dashboard: no translation \"%s\" of the dashboard; its texts stay in "
              "English",
              qPrintable(filePath(strLanguage)));
    return false;
}

void DashboardTranslator::replace(std::unique_ptr<QTranslator>& pOld,
                                  std::unique_ptr<QTranslator> pNew)
{
    // Each change sends LanguageChange, which the widgets answer once it is delivered.
    if (pOld && QCoreApplication::instance()) {
        // The application holds a plain pointer, so the translator must be removed before the
        // assignment below frees it.
        QCoreApplication::removeTranslator(pOld.get());
    }
    pOld = std::move(pNew);
    // Without an application object the new translator is kept but not installed.
    if (pOld && QCoreApplication::instance()) {
        QCoreApplication::installTranslator(pOld.get());
    }
}

} // namespace dashboard
