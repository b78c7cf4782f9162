// SPDX-License-Identifier: BSD-3-Clause
// One page for every UI plug-in that the host embeds in its main frame; the host's
// layout plug-in brings one of them to the front.
#pragma once

#include <QHash>
#include <QStackedWidget>
#include <QString>
#include <QStringList>

class QEvent;
class QLabel;

namespace dashboard {

class PluginPages : public QStackedWidget
{
    Q_OBJECT
public:
    // strRoot: the plug-in library root, where each plug-in keeps its icon.
    PluginPages(const QStringList& listPlugins, const QString& strRoot, QWidget* pParent = nullptr);

    QString currentPlugin() const;
    // The title a page shows: the plug-in's display name in the current language.
    QString pageTitle(const QString& strPlugin) const;
    QString ussdStatus() const;
    // A widget of the host's that the plug-in's page shows under its description; the
    // pages own it.
    void setPageBody(const QString& strPlugin, QWidget* pBody);

public Q_SLOTS:
    void showPlugin(const QString& strName);
    void showUssdStarted(qint32 nMode);
    void showUssdLaunched();

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    void retranslate();
    void buildPage(int nIndex);
    void setUssdStatus(const QString& strText);

    QStringList m_listPlugins;
    // Titles of the pages filled so far.
    QHash<QString, QLabel*> m_hashTitles;
    QHash<QString, QWidget*> m_hashBodies;
    QString m_strRoot;
    QLabel* m_pUssdStatus = nullptr;
    QString m_strUssdStatus = QStringLiteral("No USSD session started yet.");
};

} // namespace dashboard
