// SPDX-License-Identifier: BSD-3-Clause
// The dashboard's own translators: the window's texts in the host's language, installed
// beside the host's translator and taken from the same translations folder, and Qt's own
// texts (the buttons of its dialogs) from Qt's translations.
#pragma once

#include <QString>
#include <QTranslator>

#include <memory>

namespace dashboard {

class DashboardTranslator
{
public:
    // strTranslations: the host's translations folder; the dashboard's files are in its
    // sub-folder "dashboard". Loads strLanguage at once.
    DashboardTranslator(const QString& strTranslations, const QString& strLanguage);
    ~DashboardTranslator();
    DashboardTranslator(const DashboardTranslator&) = delete;
    DashboardTranslator& operator=(const DashboardTranslator&) = delete;

    // Installs the language's translator in place of the one before. English is the
    // texts' own language and needs no file. For any other language, a missing or
    // unreadable file is told in a warning line and leaves the texts in English; false
    // then.
    bool setLanguage(const QString& strLanguage);
    // "<translations>/dashboard/dashboard_<language>.qm".
    QString filePath(const QString& strLanguage) const;
    // Qt's own "qtbase_<language>.qm", where Qt keeps its translations.
    static QString qtFilePath(const QString& strLanguage);
    // The language whose dashboard texts are installed; empty when none are (English).
    QString language() const { return m_strLoaded; }

private:
    // The translator of strFile, or none when the file is not there or unreadable.
    static std::unique_ptr<QTranslator> load(const QString& strFile);
    static void replace(std::unique_ptr<QTranslator>& pOld, std::unique_ptr<QTranslator> pNew);

    QString m_strDirectory;
    QString m_strLoaded;
    std::unique_ptr<QTranslator> m_pTranslator;
    std::unique_ptr<QTranslator> m_pQtTranslator;
};

} // namespace dashboard
