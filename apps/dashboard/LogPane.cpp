// SPDX-License-Identifier: BSD-3-Clause
#include "LogPane.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace dashboard {

namespace {

// Enough for a long session; the oldest lines go first.
constexpr int kMaxLines = 20000;

QString typeMark(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("D");
    case QtInfoMsg:
        return QStringLiteral("I");
    case QtWarningMsg:
        return QStringLiteral("W");
    case QtCriticalMsg:
        return QStringLiteral("C");
    case QtFatalMsg:
        return QStringLiteral("F");
    }
    return QStringLiteral("?");
}

QWidget* buildUrlColumn(QListWidget* pUrls, QCheckBox* pOpenInBrowser)
{
    auto* pColumn = new QWidget;
    auto* pLayout = new QVBoxLayout(pColumn);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(new QLabel(QStringLiteral("Addresses the plug-in opened")));
    pLayout->addWidget(pUrls);
    pLayout->addWidget(pOpenInBrowser);
    return pColumn;
}

} // namespace

LogPane::LogPane(QWidget* pParent)
    : QDockWidget(QStringLiteral("Plug-in log"), pParent)
    , m_pLines(new QStandardItemModel(this))
    , m_pFiltered(new QSortFilterProxyModel(this))
    , m_pFilter(new QLineEdit)
    , m_pLineView(new QListView)
    , m_pUrls(new QListWidget)
    , m_pOpenInBrowser(new QCheckBox(QStringLiteral("Open in browser")))
{
    setObjectName(QStringLiteral("logPane"));
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(50);
    connect(&m_flushTimer, &QTimer::timeout, this, &LogPane::flush);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);

    m_pFiltered->setSourceModel(m_pLines);
    m_pFiltered->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pFilter->setObjectName(QStringLiteral("logFilter"));
    m_pFilter->setPlaceholderText(QStringLiteral("Filter, e.g. onTriggeredConfigItems"));
    m_pFilter->setClearButtonEnabled(true);
    connect(m_pFilter, &QLineEdit::textChanged, m_pFiltered,
            &QSortFilterProxyModel::setFilterFixedString);

    auto* pClear = new QPushButton(QStringLiteral("Clear"));
    pClear->setObjectName(QStringLiteral("logClearButton"));
    connect(pClear, &QPushButton::clicked, this, &LogPane::clear);

    m_pLineView->setObjectName(QStringLiteral("logView"));
    m_pLineView->setModel(m_pFiltered);
    m_pLineView->setUniformItemSizes(true);
    m_pLineView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_pUrls->setObjectName(QStringLiteral("openedUrlList"));
    m_pOpenInBrowser->setObjectName(QStringLiteral("openInBrowserCheck"));
    m_pOpenInBrowser->setToolTip(
        QStringLiteral("Also hand every address to the desktop's browser"));

    auto* pLogColumn = new QWidget;
    auto* pLogLayout = new QVBoxLayout(pLogColumn);
    pLogLayout->setContentsMargins(0, 0, 0, 0);
    auto* pBar = new QHBoxLayout;
    pBar->addWidget(m_pFilter, 1);
    pBar->addWidget(pClear);
    pLogLayout->addLayout(pBar);
    pLogLayout->addWidget(m_pLineView, 1);

    auto* pSplitter = new QSplitter(Qt::Horizontal);
    pSplitter->addWidget(pLogColumn);
    QWidget* pUrlColumn = buildUrlColumn(m_pUrls, m_pOpenInBrowser);
    pUrlColumn->setObjectName(QStringLiteral("openedUrlColumn"));
    pSplitter->addWidget(pUrlColumn);
    pSplitter->setStretchFactor(0, 3);
    pSplitter->setStretchFactor(1, 1);
    setWidget(pSplitter);

    // The list takes room from the log; who reads the log only can put it away.
    m_pAddressesAction = new QAction(QStringLiteral("&Addresses the plug-in opened"), this);
    m_pAddressesAction->setObjectName(QStringLiteral("viewAddressesAction"));
    m_pAddressesAction->setCheckable(true);
    m_pAddressesAction->setChecked(true);
    connect(m_pAddressesAction, &QAction::toggled, pUrlColumn, &QWidget::setVisible);
}

bool LogPane::openUrl(const QString& strUrl)
{
    m_pUrls->addItem(strUrl);
    m_pUrls->scrollToBottom();
    if (m_pOpenInBrowser->isChecked()) {
        return QDesktopServices::openUrl(QUrl(strUrl));
    }
    return true;
}

void LogPane::showEvent(QShowEvent* pEvent)
{
    // The fixed font is loaded when the pane first shows, after the window's first frame.
    if (!m_bFontSet) {
        m_bFontSet = true;
        m_pLineView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    QDockWidget::showEvent(pEvent);
}

int LogPane::lineCount()
{
    flush();
    return m_pLines->rowCount();
}

QStringList LogPane::visibleLines()
{
    flush();
    QStringList listLines;
    for (int nRow = 0; nRow < m_pFiltered->rowCount(); ++nRow) {
        listLines.append(m_pFiltered->index(nRow, 0).data().toString());
    }
    return listLines;
}

QStringList LogPane::openedUrls() const
{
    QStringList listUrls;
    for (int nRow = 0; nRow < m_pUrls->count(); ++nRow) {
        listUrls.append(m_pUrls->item(nRow)->text());
    }
    return listUrls;
}

void LogPane::appendLine(QtMsgType type, const QString& strLine)
{
    // Lines come by the hundred at start-up: they are shown together, once the window
    // has painted, and the view scrolls once per batch rather than once per line.
    m_listPending.append(Pending{type, strLine});
    if (!m_flushTimer.isActive()) {
        m_flushTimer.start();
    }
}

void LogPane::flush()
{
    m_flushTimer.stop();
    if (m_listPending.isEmpty()) {
        return;
    }
    QList<QStandardItem*> listItems;
    listItems.reserve(m_listPending.size());
    for (const Pending& pending : std::as_const(m_listPending)) {
        auto* pItem =
            new QStandardItem(typeMark(pending.type) + QLatin1Char(' ') + pending.strLine);
        if (pending.type != QtDebugMsg && pending.type != QtInfoMsg) {
            pItem->setForeground(QBrush(QColor(0xb3, 0x26, 0x1e)));
        }
        listItems.append(pItem);
    }
    m_listPending.clear();
    m_pLines->invisibleRootItem()->appendRows(listItems);
    if (m_pLines->rowCount() > kMaxLines) {
        m_pLines->removeRows(0, m_pLines->rowCount() - kMaxLines);
    }
    m_pLineView->scrollToBottom();
}

void LogPane::clear()
{
    m_listPending.clear();
    m_pLines->clear();
}

} // namespace dashboard
