// SPDX-License-Identifier: BSD-3-Clause
// Arbitrary bytes as Config.xml with an arbitrary customisation name, read by a
// private MainToolbarConfigParse each run. Input layout: byte 0 selects the device
// service's answer (0xff: the request fails; else the name length), then the name
// bytes as the service writes them (NULs and all), then the file.
//
// Besides crashes and sanitizer reports, the run checks what must hold for any file;
// a plain reader pass over the same bytes supplies the facts to check against.
#include <MainToolbarConfigParse.h>

#include <DeviceService.h>
#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Root
{
    QTemporaryDir dir;
    QString strConfig;
};

Root& root()
{
    static Root s_root;
    if (s_root.strConfig.isEmpty()) {
        QDir().mkpath(s_root.dir.path() + QStringLiteral("/plugins/XFramePlugin"));
        s_root.strConfig = s_root.dir.path() + QStringLiteral("/plugins/XFramePlugin/Config.xml");
    }
    return s_root;
}

void discardMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

[[noreturn]] void fail(const char* pWhat, const QString& strDetail = QString())
{
    std::fprintf(stderr, "fuzz_config: invariant broken: %s %s\n", pWhat,
                 strDetail.toLocal8Bit().constData());
    std::abort();
}

// What a plain pass of the reader sees up to the first error: the model can only
// take its values from these elements.
struct PlainPass
{
    int nItems = 0;
    QSet<QString> setIds;
    QSet<QString> setSettings;
};

PlainPass plainPass(const QString& strPath)
{
    PlainPass pass;
    pass.setIds.insert(QString());
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return pass;
    }
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString strName = reader.name().toString();
        if (strName == QLatin1String("item")) {
            ++pass.nItems;
            pass.setIds.insert(reader.attributes().value(QLatin1String("id")).toString());
        } else {
            pass.setSettings.insert(strName);
        }
    }
    return pass;
}

bool sameModel(const MainToolbarConfigParse& a, const MainToolbarConfigParse& b)
{
    if (a.m_hashCommandMap != b.m_hashCommandMap || a.m_strOperatorName != b.m_strOperatorName ||
        a.m_strBlankSize != b.m_strBlankSize || a.m_strLogoLink != b.m_strLogoLink ||
        a.m_strLogoUrl != b.m_strLogoUrl || a.m_strMainInterface != b.m_strMainInterface ||
        a.m_pMapConfigDataFromXml->size() != b.m_pMapConfigDataFromXml->size() ||
        a.m_pPopupMenuList->size() != b.m_pPopupMenuList->size()) {
        return false;
    }
    for (int i = 0; i < int(a.m_pMapConfigDataFromXml->size()); ++i) {
        const ToolInfo& x = a.m_pMapConfigDataFromXml->at(i);
        const ToolInfo& y = b.m_pMapConfigDataFromXml->at(i);
        if (x.strType != y.strType || x.strModule != y.strModule ||
            x.strInfixPos != y.strInfixPos || x.strIcon != y.strIcon || x.strIcon2 != y.strIcon2 ||
            x.strResId != y.strResId || x.strCommandId != y.strCommandId ||
            x.strMenu != y.strMenu) {
            return false;
        }
    }
    for (int i = 0; i < int(a.m_pPopupMenuList->size()); ++i) {
        const PopupMenuInfo& x = a.m_pPopupMenuList->at(i);
        const PopupMenuInfo& y = b.m_pPopupMenuList->at(i);
        if (x.strType != y.strType || x.strResId != y.strResId || x.strIcon != y.strIcon ||
            x.strCommandId != y.strCommandId || x.strPluginName != y.strPluginName) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(discardMessages);
    sim::SimHost::reset();
    sim::SimDeviceService::reset();
    sim::SimHost::setPluginLibraryPath(root().dir.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize == 0) {
        return 0;
    }
    const bool bNameFails = pData[0] == 0xff;
    const size_t nNameLength = bNameFails ? 0 : std::min<size_t>(pData[0], nSize - 1);
    const QByteArray baName(reinterpret_cast<const char*>(pData + 1), int(nNameLength));
    const QByteArray baFile(reinterpret_cast<const char*>(pData + 1 + nNameLength),
                            int(nSize - 1 - nNameLength));

    sim::SimDeviceService::setResult(sim::DevFn::GetCustomizeName, bNameFails ? 1 : 0);
    sim::SimDeviceService::setCustomizeName(baName);
    {
        QFile file(root().strConfig);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(baFile) != baFile.size()) {
            fail("cannot write", root().strConfig);
        }
    }

    const MainToolbarConfigParse model;
    if (!model.m_pMapConfigDataFromXml || !model.m_pPopupMenuList) {
        fail("a list is missing");
    }

    // The name is the service's bytes up to the first NUL, never past the buffer.
    const QByteArray baWritten = baName.left(int(VELT_CUSTOMIZE_NAME_BUFFER_SIZE));
    const int nNul = baWritten.indexOf('\0');
    const QString strExpectedName =
        bNameFails ? QStringLiteral("common")
                   : QString::fromLocal8Bit(nNul < 0 ? baWritten : baWritten.left(nNul));
    if (model.m_strOperatorName != strExpectedName) {
        fail("customisation name", model.m_strOperatorName);
    }

    const PlainPass pass = plainPass(root().strConfig);
    // Every record stems from an item element of its own.
    if (model.m_pMapConfigDataFromXml->size() + model.m_pPopupMenuList->size() > pass.nItems) {
        fail("more records than item elements");
    }
    for (const ToolInfo& info : *model.m_pMapConfigDataFromXml) {
        if (!pass.setIds.contains(info.strResId)) {
            fail("tool item id from nowhere", info.strResId);
        }
    }
    for (const PopupMenuInfo& info : *model.m_pPopupMenuList) {
        if (!pass.setIds.contains(info.strResId)) {
            fail("menu entry id from nowhere", info.strResId);
        }
        if (info.strPluginName != QLatin1String("XFramePlugin")) {
            fail("menu entry outside the xframe menu", info.strPluginName);
        }
    }
    for (auto it = model.m_hashCommandMap.cbegin(); it != model.m_hashCommandMap.cend(); ++it) {
        if (!pass.setIds.contains(it.key())) {
            fail("command map key from nowhere", it.key());
        }
    }
    // A setting keeps its initial value unless an element of its name was read.
    if (!pass.setSettings.contains(QStringLiteral("toolbarblanksize")) &&
        model.m_strBlankSize != QLatin1String(" ")) {
        fail("blank size set from nowhere", model.m_strBlankSize);
    }
    if (!pass.setSettings.contains(QStringLiteral("logolink")) &&
        model.m_strLogoLink != QLatin1String(" ")) {
        fail("logo link set from nowhere", model.m_strLogoLink);
    }
    if (!pass.setSettings.contains(QStringLiteral("logourl")) &&
        model.m_strLogoUrl != QLatin1String(" ")) {
        fail("logo address set from nowhere", model.m_strLogoUrl);
    }
    if (!pass.setSettings.contains(QStringLiteral("maininterface")) &&
        !model.m_strMainInterface.isEmpty()) {
        fail("main interface set from nowhere", model.m_strMainInterface);
    }

    // Reading is a function of the file and the name alone: a second instance
    // reads the same model, whatever the first one left behind.
    const MainToolbarConfigParse again;
    if (!sameModel(model, again)) {
        fail("a second reading differs");
    }
    // What the host recorded goes within the run: libFuzzer looks for leaks whenever a
    // run leaves more allocations than it found.
    sim::SimDeviceService::reset();
    sim::SimHost::clearJournal();
    return 0;
}
