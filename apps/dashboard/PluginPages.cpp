// SPDX-License-Identifier: BSD-3-Clause
#include "PluginPages.h"

#include <Change.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace dashboard {

namespace {

// Keeps a stack with one page per plug-in name, added in list order, so that an index in the stack
// is also the index in m_listPlugins; the lookups in both directions rest on that. Pages start as
// empty widgets, and buildPage() fills one when it first becomes current. Labels and bodies are
// kept by plug-in name, and a body set early waits in m_hashBodies until its page is built. A
// language change renews the texts of the built pages; the others take the language current when
// they are built.
const QString kUssdPlugin = QStringLiteral("USSDUIPlugin");

QString description(const QString& strPlugin)
{
    // Holds source texts that are only marked for translation. The lookup happens at each call, so
    // the static table stays right after a language switch.
    static const QHash<QString, const char*> s_hashTexts = {
        {QStringLiteral("Home"),
         QT_TRANSLATE_NOOP("dashboard::PluginPages",
                           "Connection overview: network, signal and the data session.")},
        {QStringLiteral("Statistics"),
         QT_TRANSLATE_NOOP("dashboard::PluginPages",
                           "Traffic of the current session and of this month.")},
        {QStringLiteral("SMS"),
         QT_TRANSLATE_NOOP("dashboard::PluginPages",
                           "Text messages on the SIM card and on this computer.")},
        {QStringLiteral("Contacts"),
         QT_TRANSLATE_NOOP("dashboard::PluginPages", "The phone book of the SIM card.")},
        {kUssdPlugin, QT_TRANSLATE_NOOP("dashboard::PluginPages",
                                        "Service codes sent to the network and their answers.")},
        {QStringLiteral("Settings"),
         QT_TRANSLATE_NOOP("dashboard::PluginPages",
                           "Network, profile and security settings of the modem.")}};
    // A name outside the table gives a null pointer and so the general text: "Foo" becomes "UI
    // plug-in Foo."
    const char* pszText = s_hashTexts.value(strPlugin);
    // In the context of the class's own tr().
    return pszText ? QCoreApplication::translate("dashboard::PluginPages", pszText)
                   : QCoreApplication::translate("dashboard::PluginPages", "UI plug-in %1.")
                         .arg(strPlugin);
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
    , m_strRoot(strRoot)
{
    setObjectName(QStringLiteral("pluginPages"));
    for (const QString& strPlugin : listPlugins) {
        auto* pPage = new QWidget;
        pPage->setObjectName(QStringLiteral("page_") + strPlugin);
        addWidget(pPage);
    }
    // A page is filled when it first shows: the start lays out and shapes the texts of
    // one page, not of all.
    connect(this, &QStackedWidget::currentChanged, this, &PluginPages::buildPage);
    // The first addWidget() made page 0 current before the connect above, so that page has to be
    // built by hand. With an empty list the index is -1 and buildPage() returns at once.
    buildPage(currentIndex());
}

void PluginPages::buildPage(int nIndex)
{
    QWidget* pPage = widget(nIndex);
    // The layout is the mark of a built page: coming back to it must not fill it a second time.
    // The null test covers index -1.
    if (!pPage || pPage->layout()) {
        return;
    }
    const QString strPlugin = m_listPlugins.at(nIndex);
    auto* pLayout = new QVBoxLayout(pPage);
    pLayout->setContentsMargins(40, 32, 40, 32);
    pLayout->setSpacing(12);
    auto* pHeader = new QHBoxLayout;
    pHeader->setSpacing(16);
    auto* pIcon = new QLabel;
    pIcon->setFixedSize(56, 56);
    // For the root "/r" and the plug-in "SMS" the path is "/r/plugins/SMS/SMS_001"; it has no
    // suffix, so Qt finds the image format from the content. Without a readable icon the label
    // stays empty but keeps its 56 by 56 pixels, and the titles still line up.
    pIcon->setPixmap(QPixmap(QStringLiteral("%1/plugins/%2/%2_001").arg(m_strRoot, strPlugin))
                         .scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pHeader->addWidget(pIcon);
    QLabel* pTitle = titleLabel();
    pTitle->setObjectName(QStringLiteral("pageTitle_") + strPlugin);
    pTitle->setText(Change::tr(QStringLiteral("IDS_PLUGIN_NAME"), strPlugin));
    m_hashTitles.insert(strPlugin, pTitle);
    pHeader->addWidget(pTitle, 1);
    pLayout->addLayout(pHeader);
    auto* pText = new QLabel(description(strPlugin));
    pText->setObjectName(QStringLiteral("pageDescription_") + strPlugin);
    pText->setWordWrap(true);
    m_hashDescriptions.insert(strPlugin, pText);
    pLayout->addWidget(pText);
    // A body set before the first showing takes all the spare height. Such a page gets neither the
    // USSD line nor the stretch, which is why m_pUssdStatus can stay null and is tested wherever
    // it is used.
    if (QWidget* pBody = m_hashBodies.value(strPlugin)) {
        pLayout->addWidget(pBody, 1);
        pBody->show();
        return;
    }
    if (strPlugin == kUssdPlugin) {
        // The text comes from the stored status, so a start reported before this page was built
        // still shows.
        m_pUssdStatus = new QLabel(ussdStatus());
        m_pUssdStatus->setObjectName(QStringLiteral("ussdStatusLabel"));
        pLayout->addWidget(m_pUssdStatus);
    }
    // Holds the texts at the top of a page without a body; setPageBody() takes it away again when
    // a body comes later.
    pLayout->addStretch(1);
}

// Works before and after the page is built. The body belongs to the pages from the call on: for an
// unknown plug-in it is deleted at once, so the caller must not count on the pointer afterwards.
void PluginPages::setPageBody(const QString& strPlugin, QWidget* pBody)
{
    const int nIndex = m_listPlugins.indexOf(strPlugin);
    if (nIndex < 0) {
        delete pBody;
        return;
    }
    // Kept out of sight until its page is built.
    pBody->setParent(widget(nIndex));
    pBody->hide();
    m_hashBodies.insert(strPlugin, pBody);
    // Only a built page has a layout, and buildPage() makes it a QVBoxLayout, which the cast
    // relies on. Index 2 is the place after the header (0) and the description (1); the USSD line,
    // if there is one, moves below the body.
    if (auto* pLayout = static_cast<QVBoxLayout*>(widget(nIndex)->layout())) {
        pLayout->insertWidget(2, pBody, 1);
        // The body fills the page, as on a page built with it: the stretch below goes.
        QLayoutItem* pLast = pLayout->itemAt(pLayout->count() - 1);
        // Only a spacer may go, since the last item can also be a widget. takeAt() merely detaches
        // the item, hence the delete.
        if (pLast && pLast->spacerItem()) {
            delete pLayout->takeAt(pLayout->count() - 1);
        }
        pBody->show();
    }
}

QString PluginPages::currentPlugin() const
{
    // value() rather than at(): an empty stack has index -1 and gives an empty name.
    return m_listPlugins.value(currentIndex());
}

QString PluginPages::pageTitle(const QString& strPlugin) const
{
    // A page not shown yet says what it will show.
    const QLabel* pTitle = m_hashTitles.value(strPlugin);
    if (pTitle) {
        return pTitle->text();
    }
    return m_listPlugins.contains(strPlugin)
               ? Change::tr(QStringLiteral("IDS_PLUGIN_NAME"), strPlugin)
               : QString();
}

QString PluginPages::ussdStatus() const
{
    switch (m_ussdStatus) {
    case UssdStatus::Started:
        return tr("Last USSD start: mode %1.").arg(m_nUssdMode);
    case UssdStatus::Launched:
        return tr("The USSD window was opened.");
    case UssdStatus::None:
        break;
    }
    return tr("No USSD session started yet.");
}

void PluginPages::setUssdStatus(UssdStatus status, qint32 nMode)
{
    // Stored first, as the label may not exist yet. The mode only matters for Started; the other
    // states leave it at 0.
    m_ussdStatus = status;
    m_nUssdMode = nMode;
    if (m_pUssdStatus) {
        m_pUssdStatus->setText(ussdStatus());
    }
}

void PluginPages::showPlugin(const QString& strName)
{
    // An unknown name leaves the current page in front. A change of index emits currentChanged,
    // which builds the page if needed.
    const int nIndex = m_listPlugins.indexOf(strName);
    if (nIndex >= 0) {
        setCurrentIndex(nIndex);
    }
}

void PluginPages::showUssdStarted(qint32 nMode)
{
    setUssdStatus(UssdStatus::Started, nMode);
}

void PluginPages::showUssdLaunched()
{
    setUssdStatus(UssdStatus::Launched);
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
    // The hashes hold built pages only, with the plug-in name as key, so each text can be fetched
    // again from its key.
    for (auto it = m_hashTitles.cbegin(); it != m_hashTitles.cend(); ++it) {
        it.value()->setText(Change::tr(QStringLiteral("IDS_PLUGIN_NAME"), it.key()));
    }
    for (auto it = m_hashDescriptions.cbegin(); it != m_hashDescriptions.cend(); ++it) {
        it.value()->setText(description(it.key()));
    }
    if (m_pUssdStatus) {
        m_pUssdStatus->setText(ussdStatus());
    }
}

} // namespace dashboard
