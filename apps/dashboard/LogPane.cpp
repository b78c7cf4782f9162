// SPDX-License-Identifier: BSD-3-Clause
#include "LogPane.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace dashboard {

namespace {

// Enough for a long session; the oldest lines go first.
constexpr int kMaxLines = 20000;

// The mark opens each row's text in flush(), so the filter searches it together with the line. A
// value outside the five listed falls through the switch to "?".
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

// The log's lines come in the fixed font at the size of the window's other texts, so
// that one font size lays the whole window out.
QFont lineFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(QApplication::font().pointSizeF());
    return font;
}

int lineCharWidth()
{
    return QFontMetrics(lineFont()).horizontalAdvance(QLatin1Char('x'));
}

// Adding the three widgets to the layout makes pColumn their parent, so they are deleted with it.
// The column itself has no parent until the caller puts it in the splitter.
QWidget* buildUrlColumn(QLabel* pHeading, QListWidget* pUrls, QCheckBox* pOpenInBrowser)
{
    auto* pColumn = new QWidget;
    auto* pLayout = new QVBoxLayout(pColumn);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(pHeading);
    pLayout->addWidget(pUrls);
    pLayout->addWidget(pOpenInBrowser);
    return pColumn;
}

} // namespace

LogPane::LogPane(QWidget* pParent)
    : QDockWidget(pParent)
    , m_pLines(new QStandardItemModel(this))
    , m_pFiltered(new QSortFilterProxyModel(this))
    , m_pFilter(new QLineEdit)
    , m_pClear(new QPushButton)
    , m_pLineView(new QListView)
    , m_pUrlHeading(new QLabel)
    , m_pUrls(new QListWidget)
    , m_pOpenInBrowser(new QCheckBox)
    , m_pSplitter(new QSplitter(Qt::Horizontal))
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
    m_pFilter->setClearButtonEnabled(true);
    connect(m_pFilter, &QLineEdit::textChanged, m_pFiltered,
            &QSortFilterProxyModel::setFilterFixedString);

    m_pClear->setObjectName(QStringLiteral("logClearButton"));
    connect(m_pClear, &QPushButton::clicked, this, &LogPane::clear);

    m_pLineView->setObjectName(QStringLiteral("logView"));
    // The lines are the program's fixed texts, in ASCII: they read left to right in every
    // language, and so do the addresses. The rest of the pane follows the language.
    m_pLineView->setLayoutDirection(Qt::LeftToRight);
    m_pLineView->setModel(m_pFiltered);
    m_pLineView->setUniformItemSizes(true);
    m_pLineView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_pUrls->setObjectName(QStringLiteral("openedUrlList"));
    m_pUrls->setLayoutDirection(Qt::LeftToRight);
    m_pUrlHeading->setObjectName(QStringLiteral("openedUrlHeading"));
    m_pOpenInBrowser->setObjectName(QStringLiteral("openInBrowserCheck"));

    auto* pLogColumn = new QWidget;
    auto* pLogLayout = new QVBoxLayout(pLogColumn);
    pLogLayout->setContentsMargins(0, 0, 0, 0);
    auto* pBar = new QHBoxLayout;
    pBar->addWidget(m_pFilter, 1);
    pBar->addWidget(m_pClear);
    pLogLayout->addLayout(pBar);
    pLogLayout->addWidget(m_pLineView, 1);

    m_pSplitter->setObjectName(QStringLiteral("logSplitter"));
    m_pSplitter->addWidget(pLogColumn);
    QWidget* pUrlColumn = buildUrlColumn(m_pUrlHeading, m_pUrls, m_pOpenInBrowser);
    pUrlColumn->setObjectName(QStringLiteral("openedUrlColumn"));
    m_pSplitter->addWidget(pUrlColumn);
    m_pSplitter->setStretchFactor(0, 3);
    m_pSplitter->setStretchFactor(1, 1);
    setWidget(m_pSplitter);

    // The list takes room from the log; who reads the log only can put it away.
    m_pAddressesAction = new QAction(this);
    m_pAddressesAction->setObjectName(QStringLiteral("viewAddressesAction"));
    m_pAddressesAction->setCheckable(true);
    m_pAddressesAction->setChecked(true);
    connect(m_pAddressesAction, &QAction::toggled, pUrlColumn, &QWidget::setVisible);
    retranslate();
}

void LogPane::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QDockWidget::changeEvent(pEvent);
}

void LogPane::retranslate()
{
    // The dock's title names its entry in the View menu too.
    setWindowTitle(tr("Plug-in log"));
    m_pFilter->setPlaceholderText(tr("Filter, e.g. onTriggeredConfigItems"));
    m_pClear->setText(tr("Clear"));
    m_pUrlHeading->setText(tr("Addresses the plug-in opened"));
    m_pOpenInBrowser->setText(tr("Open in browser"));
    m_pOpenInBrowser->setToolTip(tr("Also hand every address to the desktop's browser"));
    m_pAddressesAction->setText(tr("&Addresses the plug-in opened"));
}

bool LogPane::openUrl(const QString& strUrl)
{
    // The address is listed before the browser is tried, so it stays in the list even if opening
    // fails. With the box unchecked, listing alone counts as success.
    m_pUrls->addItem(strUrl);
    m_pUrls->scrollToBottom();
    if (m_pOpenInBrowser->isChecked()) {
        return QDesktopServices::openUrl(QUrl(strUrl));
    }
    return true;
}

int LogPane::readableWidth() const
{
    return 60 * lineCharWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
           fontMetrics().height();
}

void LogPane::resizeEvent(QResizeEvent* pEvent)
{
    QDockWidget::resizeEvent(pEvent);
    // The addresses beside the log while its lines keep 80 characters, else below them.
    const Qt::Orientation orientation =
        width() * 3 / 4 >= 80 * lineCharWidth() ? Qt::Horizontal : Qt::Vertical;
    if (m_pSplitter->orientation() != orientation) {
        m_pSplitter->setOrientation(orientation);
    }
}

void LogPane::showEvent(QShowEvent* pEvent)
{
    // The fixed font is loaded when the pane first shows, after the window's first frame.
    if (!m_bFontSet) {
        m_bFontSet = true;
        m_pLineView->setFont(lineFont());
    }
    QDockWidget::showEvent(pEvent);
}

// Counts the rows in the model whatever the filter hides, after flushing, so the result never
// exceeds kMaxLines.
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

// Needs no flush, as openUrl() puts addresses straight into the list.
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
    // A running timer is not restarted; otherwise a steady stream of lines could put the flush off
    // indefinitely.
    if (!m_flushTimer.isActive()) {
        m_flushTimer.start();
    }
}

void LogPane::flush()
{
    // lineCount() and visibleLines() flush ahead of the timer, which would then only fire for an
    // empty batch.
    m_flushTimer.stop();
    if (m_listPending.isEmpty()) {
        return;
    }
    QList<QStandardItem*> listItems;
    listItems.reserve(m_listPending.size());
    for (const Pending& pending : std::as_const(m_listPending)) {
        auto* pItem =
            new QStandardItem(typeMark(pending.type) + QLatin1Char(' ') + pending.strLine);
        // Warnings and anything more severe are drawn in red; debug and info lines keep the view's
        // own colour.
        if (pending.type != QtDebugMsg && pending.type != QtInfoMsg) {
            pItem->setForeground(QBrush(QColor(0xb3, 0x26, 0x1e)));
        }
        listItems.append(pItem);
    }
    m_listPending.clear();
    // The model takes ownership of the items, and the whole batch goes in with one insertion.
    m_pLines->invisibleRootItem()->appendRows(listItems);
    // Trimmed after the batch is in: 19,990 rows plus 30 new ones make 20,020, so the top 20 are
    // removed.
    if (m_pLines->rowCount() > kMaxLines) {
        m_pLines->removeRows(0, m_pLines->rowCount() - kMaxLines);
    }
    m_pLineView->scrollToBottom();
}

void LogPane::clear()
{
    // Waiting lines go as well, or they would turn up in the emptied log at the next flush. A
    // timer still running then finds nothing to do. The list of addresses is kept.
    m_listPending.clear();
    m_pLines->clear();
}

} // namespace dashboard
