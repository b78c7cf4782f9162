// SPDX-License-Identifier: BSD-3-Clause
#include "MainToolbarConfigParse.h"

#include "ConfigVocabulary.h"
#include "LogLine.h"
#include "RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QXmlStreamReader>

#include <cstring>
#include <utility>
#include <vector>

using mtb::kSrcConfigParse;
using namespace mtb::config;

// Turns the XML configuration into tool items, menu entries, a command map and window-wide
// settings in one forward pass of a single stream reader. ReadXmlInformation opens the input and
// hands the reader to parseMainToolbar, which picks a read function by start element. Each of
// these takes tokens up to its own closing tag, or the end of input, and leaves the reader there
// for its caller. Base items are collected first; then at most one customize section adds to the
// same list or marks items for removal. The observer only listens, and m_tokenStart is kept up to
// date only while there is one.
MainToolbarConfigParse* MainToolbarConfigParse::s_pInstance = nullptr;

namespace {

bool isStart(const QXmlStreamReader& reader, QLatin1String name)
{
    return reader.isStartElement() && reader.name() == name;
}

// After a reading error the token is neither a start nor an end element, so this never becomes
// true again. Loops that wait for an end tag therefore have to test atEnd as well, or they would
// not finish on a broken file.
bool isEnd(const QXmlStreamReader& reader, QLatin1String name)
{
    return reader.isEndElement() && reader.name() == name;
}

// Only a start element carries attributes; on any other token a name reads as empty.
QString attribute(const QXmlStreamReader& reader, QLatin1String name)
{
    if (!reader.isStartElement()) {
        return QString();
    }
    return reader.attributes().value(name).toString();
}

// Compared in place: the action of every item is looked at, and copying it out would
// cost an allocation each.
bool attributeIs(const QXmlStreamReader& reader, QLatin1String name, QLatin1String value)
{
    return reader.isStartElement() && reader.attributes().value(name) == value;
}

} // namespace

void MainToolbarConfigParse::destroyInstance(MainToolbarConfigParse* pInstance)
{
    if (pInstance == s_pInstance) {
        s_pInstance = nullptr;
    }
    // A privately made model leaves the shared pointer alone, and a null argument is harmless
    // because delete ignores it.
    delete pInstance;
}

MainToolbarConfigParse::MainToolbarConfigParse(const ConfigReaderInput& input,
                                               ConfigReadObserver* pObserver)
    : m_strOperatorName(input.strOperatorName)
    , m_input(input)
    , m_pObserver(pObserver)
{
    // The body runs after all members are set, which the read needs: it uses the input, the
    // operator name and the observer. The result code is dropped here, so a missing file shows to
    // the creator only as empty lists.
    ReadXmlInformation();
}

MainToolbarConfigParse::~MainToolbarConfigParse()
{
    // The model owns both lists through raw pointers, so pointers to them kept elsewhere end with
    // the model. Copying is deleted in the class, which rules out a second delete of the same
    // list.
    delete m_pMapConfigDataFromXml;
    delete m_pPopupMenuList;
}

ConfigSourcePos MainToolbarConfigParse::tokenStart(const QXmlStreamReader& reader)
{
    // Tokens follow one another without gaps. A token begins right after the last
    // character of the one before, except after text: ending a text takes a look at
    // the next '<', which the reader has consumed already by then.
    const qint64 nBack = reader.isCharacters() && !reader.isCDATA() ? 1 : 0;
    // Example: after the text in "<a>hi<b>" the reader has taken six characters, the second '<'
    // included. Column and offset are both 6 and nBack is 1, which gives column 6 and offset 5:
    // columns count from 1, offsets from 0.
    return ConfigSourcePos{reader.lineNumber(), reader.columnNumber() + 1 - nBack,
                           reader.characterOffset() - nBack};
}

void MainToolbarConfigParse::next(QXmlStreamReader& reader)
{
    if (m_pObserver) {
        // Has to come before readNext: afterwards the reader's counters stand behind the new token
        // and its beginning is lost.
        m_tokenStart = tokenStart(reader);
    }
    reader.readNext();
    if (m_pObserver) {
        m_pObserver->tokenSeen(m_tokenStart, reader);
    }
}

QString MainToolbarConfigParse::readText(QXmlStreamReader& reader)
{
    // On success the reader is left on the element's own end tag. A child element inside the text
    // raises a reading error instead, which makes atEnd true and so ends every enclosing loop;
    // what was stored before stays.
    QString strText = reader.readElementText();
    if (m_pObserver) {
        m_pObserver->elementTextRead(reader, strText);
    }
    return strText;
}

ToolInfo MainToolbarConfigParse::readToolItem(QXmlStreamReader& reader)
{
    ToolInfo info;
    if (reader.isStartElement()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        info.strType = attributes.value(kAttrType).toString();
        info.strModule = attributes.value(kAttrModule).toString();
        info.strInfixPos = attributes.value(kAttrInfixPos).toString();
        info.strIcon = attributes.value(kAttrIcon).toString();
        info.strIcon2 = attributes.value(kAttrIcon2).toString();
        info.strResId = attributes.value(kAttrId).toString();
        info.strMenu = attributes.value(kAttrMenu).toString();
    }
    // Last: reading the text moves the reader past the attributes.
    info.strCommandId = readText(reader);
    return info;
}

// Before the first character, or right after a line break, the reader's column is 0 and is lifted
// to 1. The offset is passed on unchanged.
ConfigSourcePos MainToolbarConfigParse::here(const QXmlStreamReader& reader)
{
    // The column of the last character the reader has taken.
    return ConfigSourcePos{reader.lineNumber(), qMax<qint64>(reader.columnNumber(), 1),
                           reader.characterOffset()};
}

// The result tells only whether the input could be opened. Malformed XML still gives ReadOk, and
// the lists keep what was read before the error.
int MainToolbarConfigParse::ReadXmlInformation()
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    // A repeated read starts from empty lists and frees the earlier ones.
    delete m_pMapConfigDataFromXml;
    delete m_pPopupMenuList;
    // Created before the file is looked at, so that after a failed read callers find empty lists
    // and not null pointers. Pointers to the earlier lists are invalid from here on.
    m_pMapConfigDataFromXml = new QVector<ToolInfo>;
    m_pPopupMenuList = new QVector<PopupMenuInfo>;

    // With a plug-in path of "/opt/app" and no explicit file this gives
    // "/opt/app/plugins/XFramePlugin/Config.xml".
    const QString strPath = !m_input.strConfigFile.isEmpty()
                                ? m_input.strConfigFile
                                : m_input.strPluginPath + QStringLiteral("/plugins/XFramePlugin/") +
                                      QStringLiteral("Config.xml");
    int nResult = ReadOk;
    QFile file(strPath);
    QBuffer buffer;
    QIODevice* pDevice = &file;
    // Starts as Opened because content given in memory passes through no file opening and must
    // still reach the parsing branch below.
    mtb::FileOpen opened = mtb::FileOpen::Opened;
    // Content that is set but empty still takes precedence over any file; it is then read as an
    // empty document.
    if (m_input.baContent) {
        buffer.setData(*m_input.baContent);
        buffer.open(QIODevice::ReadOnly);
        pDevice = &buffer;
    } else {
        // Byte for byte: text mode would drop every 0x0D, which breaks UTF-16 files and
        // CR line ends; the XML reader handles line ends itself.
        opened = mtb::openRegularFile(file, strPath);
    }
    if (opened == mtb::FileOpen::Missing) {
        qCDebug(lcConfig, "File %s does not exist", qUtf8Printable(strPath));
        nResult = FileMissing;
    } else if (opened == mtb::FileOpen::NotRegular) {
        // Reading a FIFO or a device would block: it counts as no file.
        qCWarning(lcConfig, "File %s is not a regular file", qUtf8Printable(strPath));
        nResult = FileMissing;
    } else if (opened != mtb::FileOpen::Opened) {
        qCDebug(lcConfig, "Error open file: ");
        nResult = FileNotOpened;
    } else {
        // The reader never fetches external entities and caps entity expansion, so a
        // hostile document ends as a reading error with bounded memory.
        QXmlStreamReader reader;
        // The reader only borrows the device. File and buffer are declared outside this block and
        // so outlive it.
        reader.setDevice(pDevice);
        if (!reader.device()) {
            qCDebug(lcConfig, "%s: %s: Stream reader not bind with device", kSrcConfigParse,
                    "ReadXmlInformation");
            nResult = NoDevice;
        }
        parseMainToolbar(reader);
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
    // Has no effect when the file was never opened, as with content given in memory.
    file.close();
    return nResult;
}

void MainToolbarConfigParse::parseMainToolbar(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    while (!reader.atEnd()) {
        next(reader);
        if (isStart(reader, kFunction)) {
            readFunctionElements(reader);
        } else if (isStart(reader, kToolBar)) {
            const QString strName = attribute(reader, kAttrName);
            if (strName == kXFrame) {
                readToolBarElements(reader);
            } else if (m_pObserver) {
                m_pObserver->toolBarSkipped(m_tokenStart, strName);
            }
        } else if (isStart(reader, kCommandMap)) {
            readCommandMapElements(reader);
        } else if (isStart(reader, kCustomize)) {
            if (m_pObserver) {
                m_pObserver->customizeReached(m_tokenStart);
            }
            // At most one section applies, and nothing after it is read.
            if (findCustomizeSection(reader)) {
                readCustomToolInfo(reader);
            }
            break;
        }
    }
    if (m_pObserver) {
        m_pObserver->readingEnded(here(reader),
                                  reader.hasError() ? reader.errorString() : QString());
        // What the reader never takes, for the observer only.
        const bool bError = reader.hasError();
        while (!reader.atEnd()) {
            next(reader);
        }
        m_pObserver->documentEnded(here(reader),
                                   reader.hasError() && !bError ? reader.errorString() : QString());
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

void MainToolbarConfigParse::readFunctionElements(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    while (!reader.atEnd()) {
        next(reader);
        readFunctionInfo(reader);
        if (isEnd(reader, kFunction)) {
            break;
        }
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

void MainToolbarConfigParse::readFunctionInfo(QXmlStreamReader& reader)
{
    // Each check looks at the token anew; reading a text leaves its end element
    // current, so one call stores at most one setting.
    if (isStart(reader, kToolBarBlankSize)) {
        m_strBlankSize = readText(reader);
    }
    if (isStart(reader, kLogoLink)) {
        m_strLogoLink = readText(reader);
    }
    if (isStart(reader, kLogoUrl)) {
        m_strLogoUrl = readText(reader);
    }
    if (isStart(reader, kMainInterface)) {
        m_strMainInterface = readText(reader);
    }
}

void MainToolbarConfigParse::readToolBarElements(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    while (!isEnd(reader, kToolBar) && !reader.atEnd()) {
        next(reader);
        if (isStart(reader, kItem)) {
            appendToolItem(reader);
        }
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

void MainToolbarConfigParse::readCommandMapElements(QXmlStreamReader& reader)
{
    for (;;) {
        if (reader.atEnd()) {
            return;
        }
        next(reader);
        if (isStart(reader, kItem)) {
            const QString strId = attribute(reader, kAttrId);
            m_hashCommandMap.insert(strId, attribute(reader, kAttrUrl));
            if (m_pObserver) {
                m_pObserver->commandMapItemRead(m_tokenStart, strId);
            }
        } else if (isEnd(reader, kCommandMap)) {
            return;
        }
    }
}

bool MainToolbarConfigParse::findCustomizeSection(QXmlStreamReader& reader)
{
    // Any element whose name equals the customisation name starts the section, so a
    // file keeps its customisation names distinct from every other name value.
    for (;;) {
        if (reader.atEnd()) {
            return false;
        }
        if (attribute(reader, kAttrName) == m_strOperatorName) {
            if (m_pObserver) {
                m_pObserver->sectionFound(
                    m_tokenStart, reader.isStartElement() ? reader.name().toString() : QString());
            }
            return true;
        }
        next(reader);
    }
}

void MainToolbarConfigParse::readCustomToolInfo(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    while (!reader.atEnd()) {
        next(reader);
        if (isStart(reader, kFunction)) {
            readFunctionElements(reader);
        } else if (isStart(reader, kCommandMap)) {
            readCommandMapElements(reader);
        } else if (isStart(reader, kMenu)) {
            // The mark is never cleared: a later menu of another name in the same
            // section contributes too.
            const QString strName = attribute(reader, kAttrName);
            if (strName == kXFrame) {
                m_popupMenuInfo.strPluginName = QString(kXFramePlugin);
            } else if (m_pObserver && m_popupMenuInfo.strPluginName != kXFramePlugin) {
                m_pObserver->menuSkipped(m_tokenStart, strName);
            }
            while (!isEnd(reader, kMenu)) {
                if (reader.atEnd()) {
                    break;
                }
                next(reader);
                if (isStart(reader, kPopupMenu) && attributeIs(reader, kAttrParent, kUssdMenu) &&
                    m_popupMenuInfo.strPluginName == kXFramePlugin) {
                    while (!isEnd(reader, kPopupMenu) && !reader.atEnd()) {
                        next(reader);
                        readPopupMenuItem(reader);
                    }
                }
            }
        } else if (isStart(reader, kToolBar)) {
            readToolInfo(reader);
        } else if (isEnd(reader, kCustomize)) {
            break;
        }
    }
    if (m_pPendingRemovals) {
        m_pPendingRemovals->compact(*m_pMapConfigDataFromXml);
        m_pPendingRemovals.reset();
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

void MainToolbarConfigParse::readPopupMenuItem(QXmlStreamReader& reader)
{
    if (!m_pPopupMenuList || !isStart(reader, kItem) ||
        !attributeIs(reader, kAttrAction, kActionAdd)) {
        return;
    }
    m_popupMenuInfo.strType = attribute(reader, kAttrType);
    m_popupMenuInfo.strResId = attribute(reader, kAttrId);
    m_popupMenuInfo.strIcon = attribute(reader, kAttrIcon);
    const ConfigSourcePos pos = m_tokenStart;
    m_popupMenuInfo.strCommandId = readText(reader);
    m_pPopupMenuList->append(m_popupMenuInfo);
    if (m_pObserver) {
        m_pObserver->menuEntryRead(pos, m_popupMenuInfo);
    }
}

void MainToolbarConfigParse::readToolInfo(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    const QString strName = attribute(reader, kAttrName);
    if (m_pMapConfigDataFromXml && strName == kXFrame) {
        while (!isEnd(reader, kToolBar) && !reader.atEnd()) {
            next(reader);
            if (!isStart(reader, kItem)) {
                continue;
            }
            if (attributeIs(reader, kAttrAction, kActionAdd)) {
                appendToolItem(reader);
            } else if (attributeIs(reader, kAttrAction, kActionRem)) {
                ToolInfo info;
                removeConfigData(info, reader);
            }
        }
    } else if (m_pObserver) {
        m_pObserver->toolBarSkipped(m_tokenStart, strName);
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

void MainToolbarConfigParse::removeConfigData(ToolInfo& info, QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    const ConfigSourcePos pos = m_tokenStart;
    // Only the id is needed, but reading the whole item also moves the reader to its end tag.
    info = readToolItem(reader);
    const int nItem = eraseFirstWithResId(info.strResId);
    if (m_pObserver) {
        m_pObserver->toolItemRemoved(pos, info.strResId, nItem);
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

int MainToolbarConfigParse::eraseFirstWithResId(const QString& strResId)
{
    // Only the resource id identifies the item; the first match goes and the records
    // behind it move up one place once the section has been read.
    if (!m_pPendingRemovals) {
        m_pPendingRemovals = std::make_unique<mtb::RemovalIndex<ToolInfo>>();
    }
    // The list searched holds the base items and those the section has appended so far.
    return m_pPendingRemovals->markFirst(*m_pMapConfigDataFromXml, strResId);
}

void MainToolbarConfigParse::appendToolItem(QXmlStreamReader& reader)
{
    const ConfigSourcePos pos = m_tokenStart;
    // Items keep the order of the file, with the section's additions behind the base items.
    m_pMapConfigDataFromXml->append(readToolItem(reader));
    if (m_pObserver) {
        m_pObserver->toolItemRead(pos, m_pMapConfigDataFromXml->constLast());
    }
}
