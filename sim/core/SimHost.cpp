// SPDX-License-Identifier: BSD-3-Clause
#include "HostState.h"

#include <sim/SimHost.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace sim {

// Keeps what the simulated host answers in one process-wide HostState, where a test sets the
// answers and reads back what was recorded. The plain setters and readers hold the state's mutex
// just long enough to copy a value in or out. That mutex is not recursive, so loadSettingsFile()
// and count(), which go through other methods here, hold no lock while they do. setLanguage() and
// reset() switch the translator and layout direction outside the lock.
HostState& hostState()
{
    static HostState state;
    return state;
}

namespace {

// Installing or removing a translator sends LanguageChange through the application's
// event filters, which may call back into the host; so this runs without the lock.
void replaceTranslator(std::unique_ptr<QTranslator> pNew)
{
    HostState& state = hostState();
    // The old translator leaves the application before the assignment below destroys it, and the
    // state owns the new one before the application gets its pointer. A null pNew only removes.
    // Without an application object the translator is stored but not installed.
    if (state.pTranslator && QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(state.pTranslator.get());
    }
    state.pTranslator = std::move(pNew);
    if (state.pTranslator && QCoreApplication::instance()) {
        QCoreApplication::installTranslator(state.pTranslator.get());
    }
}

void applyLayoutDirection(Qt::LayoutDirection direction)
{
    // The cast gives null without an application and also for a plain QCoreApplication, so a
    // console run skips the layout direction.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setLayoutDirection(direction);
    }
}

QString settingText(const QVariant& value)
{
    // QSettings splits an unquoted value at commas; the host keeps the text whole.
    if (value.userType() == QMetaType::QStringList) {
        // An unquoted 1,2,3 arrives as a list of three strings and leaves as the text 1,2,3 again.
        return value.toStringList().join(QLatin1Char(','));
    }
    return value.toString();
}

} // namespace

void SimHost::reset()
{
    HostState& state = hostState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.strPluginLibraryPath.clear();
        state.hashSettings.clear();
        state.listEmbedded.clear();
        state.pLayout = nullptr;
        state.pDeviceMgr = nullptr;
        state.bContainerAvailable = true;
        state.bOpenUrlResult = true;
        state.openUrlHandler = nullptr;
        state.listOpenedUrls.clear();
        state.strLanguage.clear();
        state.listJournal.clear();
        state.journalObserver = nullptr;
    }
    // The mutex has to be free from here on: a LanguageChange filter calling back into the host
    // would otherwise lock it twice on one thread.
    state.container.clear();
    replaceTranslator(nullptr);
    applyLayoutDirection(Qt::LeftToRight);
}

void SimHost::setPluginLibraryPath(const QString& strPath)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.strPluginLibraryPath = strPath;
}

void SimHost::setSetting(const QString& strSection, const QString& strKey, const QString& strValue)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.hashSettings.insert(qMakePair(strSection, strKey), strValue);
}

void SimHost::removeSetting(const QString& strSection, const QString& strKey)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.hashSettings.remove(qMakePair(strSection, strKey));
}

// Merges the file into the settings: pairs found in it are overwritten, the others stay. Every
// false return comes before the first setSetting(), so a failed load changes nothing.
bool SimHost::loadSettingsFile(const QString& strFile)
{
    // QSettings reads a missing file as an empty one, so check first.
    const QFileInfo info(strFile);
    if (!info.isFile() || !info.isReadable()) {
        return false;
    }
    QSettings settings(strFile, QSettings::IniFormat);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 takes INI files for Latin-1 unless told otherwise, while Qt 6 reads UTF-8 by itself.
    // The codec has to be set before any value is read.
    settings.setIniCodec("UTF-8");
#endif
    if (settings.status() != QSettings::NoError) {
        return false;
    }
    // Keys before the first section header belong to QSettings' "General" section.
    const QStringList listTopKeys = settings.childKeys();
    for (const QString& strKey : listTopKeys) {
        setSetting(QStringLiteral("General"), strKey, settingText(settings.value(strKey)));
    }
    const QStringList listGroups = settings.childGroups();
    for (const QString& strGroup : listGroups) {
        settings.beginGroup(strGroup);
        // allKeys() also reaches nested keys, which keep their path: net/sub/x becomes section
        // net, key sub/x.
        const QStringList listKeys = settings.allKeys();
        for (const QString& strKey : listKeys) {
            setSetting(strGroup, strKey, settingText(settings.value(strKey)));
        }
        settings.endGroup();
    }
    return true;
}

void SimHost::setUIEmbedPluginList(const QStringList& listIds)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.listEmbedded = listIds;
}

void SimHost::setLayoutPlugin(ILayoutPlugin* pPlugin)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.pLayout = pPlugin;
}

void SimHost::setDeviceMgrPlugin(IDeviceMgrPlugin* pPlugin)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.pDeviceMgr = pPlugin;
}

SimPluginContainer* SimHost::container()
{
    // Points into the static state, so the address stays the same for the whole run; reset()
    // empties the container in place.
    return &hostState().container;
}

void SimHost::setContainerAvailable(bool bAvailable)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.bContainerAvailable = bAvailable;
}

void SimHost::setOpenUrlResult(bool bResult)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.bOpenUrlResult = bResult;
}

void SimHost::setOpenUrlHandler(std::function<bool(const QString&)> handler)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.openUrlHandler = std::move(handler);
}

QStringList SimHost::openedUrls()
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.listOpenedUrls.entries();
}

bool SimHost::setLanguage(const QString& strLanguage, const QString& strDirectory)
{
    const QString strFile = strDirectory + QLatin1Char('/') + strLanguage + QStringLiteral(".qm");
    // QTranslator::load falls back to shortened names; only the exact file counts.
    const bool bFileExists = !strLanguage.isEmpty() && QFileInfo(strFile).isFile();
    std::unique_ptr<QTranslator> pTranslator;
    if (bFileExists) {
        pTranslator = std::make_unique<QTranslator>();
        if (!pTranslator->load(strFile)) {
            pTranslator.reset();
        }
    }
    // Noted before the move below, which leaves pTranslator null.
    const bool bLoaded = pTranslator != nullptr;
    replaceTranslator(std::move(pTranslator));

    const bool bRightToLeft =
        strLanguage == QLatin1String("ar") || strLanguage == QLatin1String("he");
    applyLayoutDirection(bRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    {
        HostState& state = hostState();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.strLanguage = strLanguage;
    }
    // The untranslated resource texts stand in for English when it has no file.
    const bool bUntranslatedLanguage = strLanguage.isEmpty() || strLanguage == QLatin1String("en");
    // With no file, an empty language or "en" gives true and "fr" gives false. An "en" file that
    // exists but does not load gives false too, as bFileExists is then set. The language is stored
    // in all these cases.
    return bLoaded || (bUntranslatedLanguage && !bFileExists);
}

QString SimHost::language()
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.strLanguage;
}

void SimHost::record(const QString& strEntry)
{
    HostState& state = hostState();
    std::function<void(const QString&)> observer;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.listJournal.append(strEntry);
        // Copied under the lock, so that setJournalObserver() on another thread cannot destroy the
        // function while it runs. An observer replaced in that moment may still get this one
        // entry.
        observer = state.journalObserver;
    }
    // Outside the lock: the observer may read the journal.
    if (observer) {
        observer(strEntry);
    }
}

void SimHost::setJournalObserver(std::function<void(const QString&)> observer)
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.journalObserver = std::move(observer);
}

QStringList SimHost::journal()
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.listJournal.entries();
}

void SimHost::clearJournal()
{
    HostState& state = hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.listJournal.clear();
}

int SimHost::count(const QString& strPrefix)
{
    // Counts in a copy of the journal, which holds at most the latest 65536 entries. The prefix
    // "DevSrv::VELT_NetSrv_" counts the recorded network calls; an empty prefix matches every
    // entry.
    const QStringList listJournal = journal();
    return static_cast<int>(std::count_if(
        listJournal.cbegin(), listJournal.cend(),
        [&strPrefix](const QString& strEntry) { return strEntry.startsWith(strPrefix); }));
}

} // namespace sim
