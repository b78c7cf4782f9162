// SPDX-License-Identifier: BSD-3-Clause
// The dashboard's question among the provider's internet access points, by the names
// the provider database gives them; asked once, the choice is remembered.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QEvent;
class QLabel;
class QListWidget;

namespace mm {
class ApnChooser;
}

namespace dashboard {

class ApnChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ApnChoiceDialog(mm::ApnChooser& chooser, QWidget* pParent = nullptr);

    void ask(const QString& strProvider, const QStringList& listNames);
    QStringList names() const;
    void accept() override;
    void reject() override;

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    void retranslate();

    mm::ApnChooser& m_chooser;
    QString m_strProvider;
    QLabel* m_pMessage;
    QListWidget* m_pList;
};

} // namespace dashboard
