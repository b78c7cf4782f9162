// The configuration model: the tool items, drop-down menu entries, command map and
// window-wide settings of "Config.xml", with the operator section chosen by the
// device's customisation name applied. Read in one forward pass at construction.
#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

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

    // Asks the device service for the customisation name, then reads the file.
    MainToolbarConfigParse();
    ~MainToolbarConfigParse();
    MainToolbarConfigParse(const MainToolbarConfigParse&) = delete;
    MainToolbarConfigParse& operator=(const MainToolbarConfigParse&) = delete;

    QString getOperatorName();
    int ReadXmlInformation();

    QHash<QString, QString> m_hashCommandMap;
    QString m_strOperatorName;
    QString m_strBlankSize;
    QString m_strLogoLink;
    QString m_strLogoUrl;
    QString m_strMainInterface;
    QVector<ToolInfo>* m_pMapConfigDataFromXml;
    QVector<PopupMenuInfo>* m_pPopupMenuList;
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
    void eraseFirstWithResId(const QString& strResId);

    // Removals of the section, marked as they are read and taken out at its end.
    struct PendingRemovals;
    std::unique_ptr<PendingRemovals> m_pPendingRemovals;

    static MainToolbarConfigParse* s_pInstance;
};
