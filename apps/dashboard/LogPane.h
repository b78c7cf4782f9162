// The plug-in's log as it arrives, with a filter, and the addresses the plug-in
// asked the host to open.
#pragma once

#include <QDockWidget>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QCheckBox;
class QLineEdit;
class QListView;
class QListWidget;
class QSortFilterProxyModel;
class QStandardItemModel;

namespace dashboard {

class LogPane : public QDockWidget
{
    Q_OBJECT
public:
    explicit LogPane(QWidget* pParent = nullptr);

    // The host's OpenUrl: lists the address and opens it in the browser when asked to.
    bool openUrl(const QString& strUrl);

    int lineCount() const;
    // The lines the filter lets through.
    QStringList visibleLines() const;
    QStringList openedUrls() const;

public Q_SLOTS:
    void appendLine(QtMsgType type, const QString& strLine);
    void clear();

private:
    QStandardItemModel* m_pLines;
    QSortFilterProxyModel* m_pFiltered;
    QLineEdit* m_pFilter;
    QListView* m_pLineView;
    QListWidget* m_pUrls;
    QCheckBox* m_pOpenInBrowser;
};

} // namespace dashboard
