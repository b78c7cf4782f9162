// SPDX-License-Identifier: BSD-3-Clause
// The configuration model: the tool items, drop-down menu entries, command map and
// window-wide settings of "Config.xml", with the operator section chosen by the
// device's customisation name applied. Read in one forward pass at construction.
#pragma once

#include "ConfigReadObserver.h"
#include "RemovalIndex.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

#include <memory>
#include <optional>

class QXmlStreamReader;

struct ToolInfo
{
    QString strType;
    QString strModule;
    QString strInfixPos;
    QString strIcon;
    QString strIcon2;
    QString strResId;
    QString strCommandId;
    QString strMenu;
};
// Records of strings only: a growing list may move them bytewise (realloc) instead of
// copying them one by one.
Q_DECLARE_TYPEINFO(ToolInfo, Q_RELOCATABLE_TYPE);

struct PopupMenuInfo
{
    QString strType;
    QString strResId;
    QString strIcon;
    QString strCommandId;
    QString strPluginName;
};
Q_DECLARE_TYPEINFO(PopupMenuInfo, Q_RELOCATABLE_TYPE);

// The reader's input when it is given directly instead of being asked of the host.
struct ConfigReaderInput
{
    // The customisation name that chooses the operator section.
    QString strOperatorName;
    // The plug-in library path; the file is "/plugins/XFramePlugin/Config.xml" under it.
    QString strPluginPath;
    // Read instead of the file under the plug-in path, when not empty.
    QString strConfigFile;
    // Read instead of any file, when set.
    std::optional<QByteArray> baContent;
};

class MainToolbarConfigParse
{
public:
    // Results of ReadXmlInformation.
    enum ReadResult { ReadOk = 0, FileMissing = 3, FileNotOpened = 25, NoDevice = 13 };

    // The shared model, created and read on the first call. After destroyInstance
    // has destroyed it, the next call creates and reads a fresh model.
    static MainToolbarConfigParse* getInstance();
    // Destroys pInstance; when it is the shared model the shared pointer is cleared
    // first, so getInstance never hands out a destroyed model.
    static void destroyInstance(MainToolbarConfigParse* pInstance);

    // Asks the device service for the customisation name and the host's core library
    // for the plug-in library path, then reads the file.
    MainToolbarConfigParse();
    // Reads the given input; pObserver, when given, hears what the reader takes and
    // skips while it reads (at construction and at every ReadXmlInformation).
    explicit MainToolbarConfigParse(const ConfigReaderInput& input,
                                    ConfigReadObserver* pObserver = nullptr);
    ~MainToolbarConfigParse();
    MainToolbarConfigParse(const MainToolbarConfigParse&) = delete;
    MainToolbarConfigParse& operator=(const MainToolbarConfigParse&) = delete;

    QString getOperatorName();
    int ReadXmlInformation();

    // Where the token that the reader takes next begins, as observers hear it.
    static ConfigSourcePos tokenStart(const QXmlStreamReader& reader);
    // The last character the reader has taken.
    static ConfigSourcePos here(const QXmlStreamReader& reader);

    QHash<QString, QString> m_hashCommandMap;
    QString m_strOperatorName = QStringLiteral("common");
    QString m_strBlankSize = QStringLiteral(" ");
    QString m_strLogoLink = QStringLiteral(" ");
    QString m_strLogoUrl = QStringLiteral(" ");
    QString m_strMainInterface;
    QVector<ToolInfo>* m_pMapConfigDataFromXml = nullptr;
    QVector<PopupMenuInfo>* m_pPopupMenuList = nullptr;
    PopupMenuInfo m_popupMenuInfo;

private:
    void parseMainToolbar(QXmlStreamReader& reader);
    void readFunctionElements(QXmlStreamReader& reader);
    void readFunctionInfo(QXmlStreamReader& reader);
    void readToolBarElements(QXmlStreamReader& reader);
    void readCommandMapElements(QXmlStreamReader& reader);
    bool findCustomizeSection(QXmlStreamReader& reader);
    void readCustomToolInfo(QXmlStreamReader& reader);
    void readToolInfo(QXmlStreamReader& reader);
    void removeConfigData(ToolInfo& info, QXmlStreamReader& reader);
    void readPopupMenuItem(QXmlStreamReader& reader);
    void appendToolItem(QXmlStreamReader& reader);
    // The item's number in the list as it stands before the section's end, or -1.
    int eraseFirstWithResId(const QString& strResId);

    // Takes the next token, noting where it begins when an observer listens.
    void next(QXmlStreamReader& reader);
    // The text of the element the reader is on, read whole, as the observer hears.
    QString readText(QXmlStreamReader& reader);
    // One tool item from its start tag.
    ToolInfo readToolItem(QXmlStreamReader& reader);

    ConfigReaderInput m_input;
    ConfigReadObserver* m_pObserver = nullptr;
    ConfigSourcePos m_tokenStart;
    // Removals of the section, marked as they are read and taken out at its end.
    std::unique_ptr<mtb::RemovalIndex<ToolInfo>> m_pPendingRemovals;

    static MainToolbarConfigParse* s_pInstance;
};
