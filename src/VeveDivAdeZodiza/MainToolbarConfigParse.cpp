#include "MainToolbarConfigParse.h"

#include "LogLine.h"
#include "RegularFile.h"

#include <CommonUtils.h>
#include <DeviceService.h>

#include <QFile>
#include <QXmlStreamReader>

#include <cstring>
#include <utility>
#include <vector>

using mtb::kSrcConfigParse;

MainToolbarConfigParse* MainToolbarConfigParse::s_pInstance = nullptr;

// Erasing a record at once moves every record behind it, quadratic in a section with
// many removals. Instead a removal marks its record and the marked ones go in one
// pass when the section ends, which leaves the same list in the same order. A removal
// always takes the first live record of its id, so the live records of an id are the
// last ones appended: a chain of positions per id finds that record at once.
struct MainToolbarConfigParse::PendingRemovals
{
    // First live and last chained position of an id; nFirst is -1 once none is live.
    // The record at nLast carries the id.
    struct Chain
    {
        int nFirst;
        int nLast;
        std::size_t nHash;
    };

    void markFirst(const QVector<ToolInfo>& list, const QString& strResId)
    {
        if (listNext.empty()) {
            reserve(std::size_t(list.size()));
        }
        for (int nPos = int(listNext.size()); nPos < int(list.size()); ++nPos) {
            chainRecord(list, nPos);
        }
        const int nChain = findChain(list, strResId, hashOf(strResId));
        if (nChain < 0 || listChains[std::size_t(nChain)].nFirst < 0) {
            return;
        }
        Chain& chain = listChains[std::size_t(nChain)];
        listRemoved[std::size_t(chain.nFirst)] = true;
        chain.nFirst = listNext[std::size_t(chain.nFirst)];
    }

    void compact(QVector<ToolInfo>& list) const
    {
        int nKept = 0;
        for (int i = 0; i < int(list.size()); ++i) {
            if (std::size_t(i) < listRemoved.size() && listRemoved[std::size_t(i)]) {
                continue;
            }
            if (nKept != i) {
                list[nKept] = std::move(list[i]);
            }
            ++nKept;
        }
        list.erase(list.begin() + nKept, list.end());
    }

private:
    // Null and empty ids are one id, as QString compares them.
    static std::size_t hashOf(const QString& strId)
    {
        return std::size_t(qHash(QStringView(strId)));
    }

    void reserve(std::size_t nRecords)
    {
        listNext.reserve(nRecords);
        listRemoved.reserve(nRecords);
        listChains.reserve(nRecords);
        std::size_t nSlots = 16;
        while (nSlots < nRecords * 2) {
            nSlots *= 2;
        }
        listSlots.assign(nSlots, -1);
    }

    void chainRecord(const QVector<ToolInfo>& list, int nPos)
    {
        listNext.push_back(-1);
        listRemoved.push_back(false);
        const QString& strId = list.at(nPos).strResId;
        const std::size_t nHash = hashOf(strId);
        const int nChain = findChain(list, strId, nHash);
        if (nChain >= 0) {
            Chain& chain = listChains[std::size_t(nChain)];
            if (chain.nFirst < 0) {
                chain.nFirst = nPos;
            } else {
                listNext[std::size_t(chain.nLast)] = nPos;
            }
            chain.nLast = nPos;
            return;
        }
        if ((listChains.size() + 1) * 2 > listSlots.size()) {
            grow();
        }
        listChains.push_back(Chain{nPos, nPos, nHash});
        listSlots[freeSlot(nHash)] = int(listChains.size() - 1);
    }

    // Open addressing with linear probing: one flat table instead of a node per id.
    int findChain(const QVector<ToolInfo>& list, const QString& strId, std::size_t nHash) const
    {
        const std::size_t nMask = listSlots.size() - 1;
        for (std::size_t nSlot = nHash & nMask;; nSlot = (nSlot + 1) & nMask) {
            const int nChain = listSlots[nSlot];
            if (nChain < 0) {
                return -1;
            }
            const Chain& chain = listChains[std::size_t(nChain)];
            if (chain.nHash == nHash && list.at(chain.nLast).strResId == strId) {
                return nChain;
            }
        }
    }

    std::size_t freeSlot(std::size_t nHash) const
    {
        const std::size_t nMask = listSlots.size() - 1;
        std::size_t nSlot = nHash & nMask;
        while (listSlots[nSlot] >= 0) {
            nSlot = (nSlot + 1) & nMask;
        }
        return nSlot;
    }

    void grow()
    {
        listSlots.assign(listSlots.size() * 2, -1);
        for (std::size_t i = 0; i < listChains.size(); ++i) {
            listSlots[freeSlot(listChains[i].nHash)] = int(i);
        }
    }

    std::vector<Chain> listChains;
    // Chain of each slot, -1 for a free one; a power of two at most half full.
    std::vector<int> listSlots;
    // Per position of the list: the next position of the same id, and the mark.
    std::vector<int> listNext;
    std::vector<bool> listRemoved;
};

namespace {

bool isStart(const QXmlStreamReader& reader, QLatin1String name)
{
    return reader.isStartElement() && reader.name() == name;
}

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

const QLatin1String kXFrame("xframe");

// One tool item from its start tag; the text is read last, since reading it moves the
// reader past the attributes.
ToolInfo readToolItem(QXmlStreamReader& reader)
{
    ToolInfo info;
    if (reader.isStartElement()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        info.strType = attributes.value(QLatin1String("type")).toString();
        info.strModule = attributes.value(QLatin1String("module")).toString();
        info.strInfixPos = attributes.value(QLatin1String("infixpos")).toString();
        info.strIcon = attributes.value(QLatin1String("icon")).toString();
        info.strIcon2 = attributes.value(QLatin1String("icon2")).toString();
        info.strResId = attributes.value(QLatin1String("id")).toString();
        info.strMenu = attributes.value(QLatin1String("menu")).toString();
    }
    info.strCommandId = reader.readElementText();
    return info;
}

} // namespace

MainToolbarConfigParse* MainToolbarConfigParse::getInstance()
{
    if (!s_pInstance) {
        s_pInstance = new MainToolbarConfigParse;
    }
    return s_pInstance;
}

void MainToolbarConfigParse::destroyInstance(MainToolbarConfigParse* pInstance)
{
    if (pInstance == s_pInstance) {
        s_pInstance = nullptr;
    }
    delete pInstance;
}

MainToolbarConfigParse::MainToolbarConfigParse()
    : m_strOperatorName(QStringLiteral("common"))
    , m_strBlankSize(QStringLiteral(" "))
    , m_strLogoLink(QStringLiteral(" "))
    , m_strLogoUrl(QStringLiteral(" "))
    , m_pMapConfigDataFromXml(nullptr)
    , m_pPopupMenuList(nullptr)
{
    m_strOperatorName = getOperatorName();
    ReadXmlInformation();
}

MainToolbarConfigParse::~MainToolbarConfigParse()
{
    delete m_pMapConfigDataFromXml;
    delete m_pPopupMenuList;
}

QString MainToolbarConfigParse::getOperatorName()
{
    qCDebug(lcConfig, "%s: %s: %s: called", MTB_TIME, kSrcConfigParse, __func__);
    qCDebug(lcConfig, "%s : %s : %s : Entered", MTB_TIME, kSrcConfigParse, __func__);
    char szName[VELT_CUSTOMIZE_NAME_BUFFER_SIZE];
    std::memset(szName, 0, sizeof(szName));
    qCDebug(lcConfig, "========> %s : %s : %s : VELT_DevSrv_GetCustomizeName called", MTB_TIME,
            kSrcConfigParse, __func__);
    if (VELT_DevSrv_GetCustomizeName(szName) == 0) {
        qCDebug(lcConfig, "<======== %s : %s : %s : VELT_DevSrv_GetCustomizeName Success", MTB_TIME,
                kSrcConfigParse, __func__);
        // The service may fill the whole buffer without a NUL: never read past it.
        m_strOperatorName = QString::fromLocal8Bit(szName, int(qstrnlen(szName, sizeof(szName))));
    } else {
        qCDebug(lcConfig, "<======== %s : %s : %s : VELT_DevSrv_GetCustomizeName failed", MTB_TIME,
                kSrcConfigParse, __func__);
    }
    qCDebug(lcConfig, "%s : %s : %s : Exit", MTB_TIME, kSrcConfigParse, __func__);
    return m_strOperatorName;
}

int MainToolbarConfigParse::ReadXmlInformation()
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    // A repeated read starts from empty lists and frees the earlier ones.
    delete m_pMapConfigDataFromXml;
    delete m_pPopupMenuList;
    m_pMapConfigDataFromXml = new QVector<ToolInfo>;
    m_pPopupMenuList = new QVector<PopupMenuInfo>;

    const QString strPath = CommonUtils::GetPluginLibraryPath() +
                            QStringLiteral("/plugins/XFramePlugin/") + QStringLiteral("Config.xml");
    int nResult = ReadOk;
    QFile file(strPath);
    // Byte for byte: text mode would drop every 0x0D, which breaks UTF-16 files and
    // CR line ends; the XML reader handles line ends itself.
    const mtb::FileOpen opened = mtb::openRegularFile(file, strPath);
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
        reader.setDevice(&file);
        if (!reader.device()) {
            qCDebug(lcConfig, "%s: %s: Stream reader not bind with device", kSrcConfigParse,
                    "ReadXmlInformation");
            nResult = NoDevice;
        }
        parseMainToolbar(reader);
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
    file.close();
    return nResult;
}

void MainToolbarConfigParse::parseMainToolbar(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    while (!reader.atEnd()) {
        reader.readNext();
        if (isStart(reader, QLatin1String("function"))) {
            readFunctionElements(reader);
        } else if (isStart(reader, QLatin1String("toolbar"))) {
            if (attribute(reader, QLatin1String("name")) == kXFrame) {
                readToolBarElements(reader);
            }
        } else if (isStart(reader, QLatin1String("commandmap"))) {
            readCommandMapElements(reader);
        } else if (isStart(reader, QLatin1String("customize"))) {
            // At most one section applies, and nothing after it is read.
            if (findCustomizeSection(reader)) {
                readCustomToolInfo(reader);
            }
            break;
        }
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

void MainToolbarConfigParse::readFunctionElements(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    while (!reader.atEnd()) {
        reader.readNext();
        readFunctionInfo(reader);
        if (isEnd(reader, QLatin1String("function"))) {
            break;
        }
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

void MainToolbarConfigParse::readFunctionInfo(QXmlStreamReader& reader)
{
    // Each check looks at the token anew; reading a text leaves its end element
    // current, so one call stores at most one setting.
    if (isStart(reader, QLatin1String("toolbarblanksize"))) {
        m_strBlankSize = reader.readElementText();
    }
    if (isStart(reader, QLatin1String("logolink"))) {
        m_strLogoLink = reader.readElementText();
    }
    if (isStart(reader, QLatin1String("logourl"))) {
        m_strLogoUrl = reader.readElementText();
    }
    if (isStart(reader, QLatin1String("maininterface"))) {
        m_strMainInterface = reader.readElementText();
    }
}

void MainToolbarConfigParse::readToolBarElements(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    while (!isEnd(reader, QLatin1String("toolbar")) && !reader.atEnd()) {
        reader.readNext();
        if (isStart(reader, QLatin1String("item"))) {
            m_pMapConfigDataFromXml->append(readToolItem(reader));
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
        reader.readNext();
        if (isStart(reader, QLatin1String("item"))) {
            m_hashCommandMap.insert(attribute(reader, QLatin1String("id")),
                                    attribute(reader, QLatin1String("url")));
        } else if (isEnd(reader, QLatin1String("commandmap"))) {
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
        if (attribute(reader, QLatin1String("name")) == m_strOperatorName) {
            return true;
        }
        reader.readNext();
    }
}

void MainToolbarConfigParse::readCustomToolInfo(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    while (!reader.atEnd()) {
        reader.readNext();
        if (isStart(reader, QLatin1String("function"))) {
            readFunctionElements(reader);
        } else if (isStart(reader, QLatin1String("commandmap"))) {
            readCommandMapElements(reader);
        } else if (isStart(reader, QLatin1String("menu"))) {
            // The mark is never cleared: a later menu of another name in the same
            // section contributes too.
            if (attribute(reader, QLatin1String("name")) == kXFrame) {
                m_popupMenuInfo.strPluginName = QStringLiteral("XFramePlugin");
            }
            while (!isEnd(reader, QLatin1String("menu"))) {
                if (reader.atEnd()) {
                    break;
                }
                reader.readNext();
                if (isStart(reader, QLatin1String("popupmenu")) &&
                    attributeIs(reader, QLatin1String("parent"), QLatin1String("ussdmenu")) &&
                    m_popupMenuInfo.strPluginName == QLatin1String("XFramePlugin")) {
                    while (!isEnd(reader, QLatin1String("popupmenu")) && !reader.atEnd()) {
                        reader.readNext();
                        readPopupMenuItem(reader);
                    }
                }
            }
        } else if (isStart(reader, QLatin1String("toolbar"))) {
            readToolInfo(reader);
        } else if (isEnd(reader, QLatin1String("customize"))) {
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
    if (!m_pPopupMenuList || !isStart(reader, QLatin1String("item")) ||
        !attributeIs(reader, QLatin1String("action"), QLatin1String("add"))) {
        return;
    }
    m_popupMenuInfo.strType = attribute(reader, QLatin1String("type"));
    m_popupMenuInfo.strResId = attribute(reader, QLatin1String("id"));
    m_popupMenuInfo.strIcon = attribute(reader, QLatin1String("icon"));
    m_popupMenuInfo.strCommandId = reader.readElementText();
    m_pPopupMenuList->append(m_popupMenuInfo);
}

void MainToolbarConfigParse::readToolInfo(QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    const QString strName = attribute(reader, QLatin1String("name"));
    if (m_pMapConfigDataFromXml && strName == kXFrame) {
        while (!isEnd(reader, QLatin1String("toolbar")) && !reader.atEnd()) {
            reader.readNext();
            if (!isStart(reader, QLatin1String("item"))) {
                continue;
            }
            if (attributeIs(reader, QLatin1String("action"), QLatin1String("add"))) {
                m_pMapConfigDataFromXml->append(readToolItem(reader));
            } else if (attributeIs(reader, QLatin1String("action"), QLatin1String("rem"))) {
                ToolInfo info;
                removeConfigData(info, reader);
            }
        }
    }
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

void MainToolbarConfigParse::removeConfigData(ToolInfo& info, QXmlStreamReader& reader)
{
    qCDebug(lcConfig, "%s: %s: %s: Entered", MTB_TIME, kSrcConfigParse, __func__);
    info = readToolItem(reader);
    eraseFirstWithResId(info.strResId);
    qCDebug(lcConfig, "%s: %s: %s: Exit", MTB_TIME, kSrcConfigParse, __func__);
}

void MainToolbarConfigParse::eraseFirstWithResId(const QString& strResId)
{
    // Only the resource id identifies the item; the first match goes and the records
    // behind it move up one place once the section has been read.
    if (!m_pPendingRemovals) {
        m_pPendingRemovals = std::make_unique<PendingRemovals>();
    }
    m_pPendingRemovals->markFirst(*m_pMapConfigDataFromXml, strResId);
}
