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
    // The USSD page's line of the last USSD start, in the current language.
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
    enum class UssdStatus { None, Started, Launched };

    void retranslate();
    void buildPage(int nIndex);
    void setUssdStatus(UssdStatus status, qint32 nMode = 0);

    QStringList m_listPlugins;
    // Titles of the pages filled so far.
    QHash<QString, QLabel*> m_hashTitles;
    QHash<QString, QLabel*> m_hashDescriptions;
    QHash<QString, QWidget*> m_hashBodies;
    QString m_strRoot;
    QLabel* m_pUssdStatus = nullptr;
    UssdStatus m_ussdStatus = UssdStatus::None;
    qint32 m_nUssdMode = 0;
};

} // namespace dashboard
