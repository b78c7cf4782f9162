// SPDX-License-Identifier: BSD-3-Clause
// The plug-in's log as it arrives, with a filter, and the addresses the plug-in
// asked the host to open.
#pragma once

#include <QDockWidget>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>

class QAction;
class QCheckBox;
class QEvent;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QSortFilterProxyModel;
class QSplitter;
class QStandardItemModel;

namespace dashboard {

class LogPane : public QDockWidget
{
    Q_OBJECT
public:
    explicit LogPane(QWidget* pParent = nullptr);

    // The host's OpenUrl: lists the address and opens it in the browser when asked to.
    bool openUrl(const QString& strUrl);

    // Both show the lines still waiting to be shown too.
    int lineCount();
    // The lines the filter lets through.
    QStringList visibleLines();
    QStringList openedUrls() const;
    // The width that shows 60 characters of a line, frames and scroll bar included.
    int readableWidth() const;
    // Shows and hides the list of opened addresses beside the log.
    QAction* addressesAction() const { return m_pAddressesAction; }

public Q_SLOTS:
    void appendLine(QtMsgType type, const QString& strLine);
    void clear();
    // Shows the lines that arrived since the last batch.
    void flush();

protected:
    void changeEvent(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    // The pane's texts in the current language; the log's lines stay as they came.
    void retranslate();

    struct Pending
    {
        QtMsgType type;
        QString strLine;
    };

    QStandardItemModel* m_pLines;
    QSortFilterProxyModel* m_pFiltered;
    QLineEdit* m_pFilter;
    QPushButton* m_pClear;
    QListView* m_pLineView;
    QLabel* m_pUrlHeading;
    QListWidget* m_pUrls;
    QCheckBox* m_pOpenInBrowser;
    QSplitter* m_pSplitter;
    QAction* m_pAddressesAction = nullptr;
    QList<Pending> m_listPending;
    QTimer m_flushTimer;
    bool m_bFontSet = false;
};

} // namespace dashboard
