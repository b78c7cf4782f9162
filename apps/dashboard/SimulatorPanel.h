// SPDX-License-Identifier: BSD-3-Clause
// The simulated device and host under the engineer's hand: customisation, SIM,
// which plug-ins are loaded, and the host's notifications and device events.
#pragma once

#include <QDockWidget>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QEvent;
class QGroupBox;
class QPushButton;
class QSpinBox;

namespace sim {
class SimEnvironment;
}

namespace dashboard {

class HostActions;
struct DashboardOptions;
struct ScriptStep;

class SimulatorPanel : public QDockWidget
{
    Q_OBJECT
public:
    SimulatorPanel(sim::SimEnvironment& environment, HostActions& actions,
                   const DashboardOptions& options, QWidget* pParent = nullptr);

    // Follows a language switch that came from elsewhere (a script).
    void showLanguage(const QString& strLanguage);
    // The room the controls need to show without a scroll bar, title and frame included.
    QSize contentSizeHint() const;

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    // Sets texts in the current language now, and again on every change of language.
    void translated(std::function<void()> setTexts);
    void retranslate();
    QGroupBox* buildDeviceGroup(const DashboardOptions& options);
    QGroupBox* buildPluginGroup();
    QGroupBox* buildUssdStateGroup();
    QGroupBox* buildHostGroup(const DashboardOptions& options);
    // Its text comes with the group's texts.
    QPushButton* stepButton(const QString& strName, const ScriptStep& step);
    void applyDynamicFlags();

    sim::SimEnvironment& m_environment;
    HostActions& m_actions;
    QCheckBox* m_pFlagBits[4] = {};
    QComboBox* m_pLanguage = nullptr;
    QWidget* m_pContent = nullptr;
    std::vector<std::function<void()>> m_listTexts;
};

} // namespace dashboard
