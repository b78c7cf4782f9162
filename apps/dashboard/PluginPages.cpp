// SPDX-License-Identifier: BSD-3-Clause
#include "PluginPages.h"

#include <Change.h>

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace dashboard {

namespace {

const QString kUssdPlugin = QStringLiteral("USSDUIPlugin");

QString description(const QString& strPlugin)
{
    static const QHash<QString, QString> s_hashTexts = {
        {QStringLiteral("Home"),
         QStringLiteral("Connection overview: network, signal and the data session.")},
        {QStringLiteral("Statistics"),
         QStringLiteral("Traffic of the current session and of this month.")},
        {QStringLiteral("SMS"),
         QStringLiteral("Text messages on the SIM card and on this computer.")},
        {QStringLiteral("Contacts"), QStringLiteral("The phone book of the SIM card.")},
        {kUssdPlugin, QStringLiteral("Service codes sent to the network and their answers.")},
        {QStringLiteral("Settings"),
         QStringLiteral("Network, profile and security settings of the modem.")}};
    return s_hashTexts.value(strPlugin, QStringLiteral("UI plug-in %1.").arg(strPlugin));
}

QLabel* titleLabel()
{
    auto* pLabel = new QLabel;
    QFont font = pLabel->font();
    font.setPointSizeF(font.pointSizeF() * 2.0);
    font.setBold(true);
    pLabel->setFont(font);
    return pLabel;
}

} // namespace

PluginPages::PluginPages(const QStringList& listPlugins, const QString& strRoot, QWidget* pParent)
    : QStackedWidget(pParent)
    , m_listPlugins(listPlugins)
{
    setObjectName(QStringLiteral("pluginPages"));
    for (const QString& strPlugin : listPlugins) {
        auto* pPage = new QWidget;
        pPage->setObjectName(QStringLiteral("page_") + strPlugin);
        auto* pLayout = new QVBoxLayout(pPage);
        pLayout->setContentsMargins(40, 32, 40, 32);
        pLayout->setSpacing(12);
        auto* pHeader = new QHBoxLayout;
        pHeader->setSpacing(16);
        auto* pIcon = new QLabel;
        pIcon->setFixedSize(56, 56);
        m_hashIcons.insert(pPage,
                           {pIcon, QStringLiteral("%1/plugins/%2/%2_001").arg(strRoot, strPlugin)});
        pHeader->addWidget(pIcon);
        QLabel* pTitle = titleLabel();
        m_hashTitles.insert(strPlugin, pTitle);
        pHeader->addWidget(pTitle, 1);
        pLayout->addLayout(pHeader);
        auto* pText = new QLabel(description(strPlugin));
        pText->setWordWrap(true);
        pLayout->addWidget(pText);
        if (strPlugin == kUssdPlugin) {
            m_pUssdStatus = new QLabel(QStringLiteral("No USSD session started yet."));
            m_pUssdStatus->setObjectName(QStringLiteral("ussdStatusLabel"));
            pLayout->addWidget(m_pUssdStatus);
        }
        pLayout->addStretch(1);
        addWidget(pPage);
    }
    // A page's picture is read when the page first shows: the start needs one only.
    connect(this, &QStackedWidget::currentChanged, this, &PluginPages::loadIcon);
    loadIcon(currentIndex());
    retranslate();
}

void PluginPages::loadIcon(int nIndex)
{
    const auto it = m_hashIcons.find(widget(nIndex));
    if (it == m_hashIcons.end()) {
        return;
    }
    it->pLabel->setPixmap(
        QPixmap(it->strPath).scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_hashIcons.erase(it);
}

QString PluginPages::currentPlugin() const
{
    return m_listPlugins.value(currentIndex());
}

QString PluginPages::pageTitle(const QString& strPlugin) const
{
    const QLabel* pTitle = m_hashTitles.value(strPlugin);
    return pTitle ? pTitle->text() : QString();
}

QString PluginPages::ussdStatus() const
{
    return m_pUssdStatus ? m_pUssdStatus->text() : QString();
}

void PluginPages::showPlugin(const QString& strName)
{
    const int nIndex = m_listPlugins.indexOf(strName);
    if (nIndex >= 0) {
        setCurrentIndex(nIndex);
    }
}

void PluginPages::showUssdStarted(qint32 nMode)
{
    if (m_pUssdStatus) {
        m_pUssdStatus->setText(QStringLiteral("Last USSD start: mode %1.").arg(nMode));
    }
}

void PluginPages::showUssdLaunched()
{
    if (m_pUssdStatus) {
        m_pUssdStatus->setText(QStringLiteral("The USSD window was opened."));
    }
}

void PluginPages::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QStackedWidget::changeEvent(pEvent);
}

void PluginPages::retranslate()
{
    for (auto it = m_hashTitles.cbegin(); it != m_hashTitles.cend(); ++it) {
        it.value()->setText(Change::tr(QStringLiteral("IDS_PLUGIN_NAME"), it.key()));
    }
}

} // namespace dashboard
