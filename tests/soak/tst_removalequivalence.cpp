// SPDX-License-Identifier: BSD-3-Clause
// The model's tool item list against a plain reference of the removal rule: common
// items appended, then the section's "add" and "rem" items applied in document order,
// each "rem" erasing the first item with its id as the list stands at that moment.
// Many random documents, with many equal ids, so that every order of adding and
// removing occurs.
#include <FixtureRoot.h>
#include <LogCapture.h>
#include <MainToolbarConfigParse.h>

#include <sim/SimDeviceService.h>
#include <sim/SimHost.h>

#include <QRandomGenerator>
#include <QtTest>

#include <vector>

namespace {

// Ids drawn from a pool so that removals hit duplicates, earlier additions and nothing;
// the empty one is written without an id attribute. A small pool makes long chains of
// one id, a large one many ids of few records each.
QString randomId(QRandomGenerator& rng, int nIds)
{
    const int nId = rng.bounded(nIds + 1);
    return nId == nIds ? QString() : QStringLiteral("IDS_%1").arg(nId);
}

ToolInfo randomItem(QRandomGenerator& rng, int nSerial, int nIds)
{
    ToolInfo info;
    info.strType = rng.bounded(4) == 0 ? QStringLiteral("DROPDOWNWHOLE") : QString();
    info.strModule = QStringLiteral("Module%1").arg(rng.bounded(3));
    info.strInfixPos = rng.bounded(5) == 0 ? QStringLiteral("Home") : QString();
    info.strIcon = QStringLiteral("icon%1").arg(nSerial);
    info.strIcon2 = QStringLiteral("icon2_%1").arg(nSerial);
    info.strResId = randomId(rng, nIds);
    info.strCommandId = QString::number(43000 + nSerial);
    info.strMenu = info.strType.isEmpty() ? QString() : QStringLiteral("ussdmenu");
    return info;
}

QByteArray attribute(const char* pName, const QString& strValue)
{
    if (strValue.isEmpty()) {
        return QByteArray();
    }
    return QByteArray(" ") + pName + "=\"" + strValue.toUtf8() + '"';
}

QByteArray itemXml(const ToolInfo& info, const char* pAction)
{
    QByteArray ba = "<item";
    if (pAction) {
        ba += QByteArray(" action=\"") + pAction + '"';
    }
    ba += attribute("type", info.strType) + attribute("module", info.strModule) +
          attribute("infixpos", info.strInfixPos) + attribute("icon", info.strIcon) +
          attribute("icon2", info.strIcon2) + attribute("id", info.strResId) +
          attribute("menu", info.strMenu);
    return ba + '>' + info.strCommandId.toUtf8() + "</item>\n";
}

struct Document
{
    QByteArray baFull;
    // The same document cut off right after its last edit: a reading error that must
    // leave the same list.
    QByteArray baTruncated;
    std::vector<ToolInfo> listExpected;
    int nRemovals = 0;
};

Document randomDocument(QRandomGenerator& rng, int nMaxItems, int nIds)
{
    Document doc;
    int nSerial = 0;
    QByteArray ba =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n<toolbar name=\"xframe\">\n";
    const int nCommon = rng.bounded(nMaxItems + 1);
    for (int i = 0; i < nCommon; ++i) {
        const ToolInfo info = randomItem(rng, nSerial++, nIds);
        // In the common part an item is added whatever its action says.
        ba += itemXml(info, rng.bounded(6) == 0 ? "rem" : nullptr);
        doc.listExpected.push_back(info);
    }
    ba += "</toolbar>\n";
    // An unchosen section before the chosen one: its edits never apply.
    ba += "<customize name=\"Brasko_C123\"><toolbar name=\"xframe\">\n";
    ba += itemXml(randomItem(rng, nSerial++, nIds), "rem");
    ba += itemXml(randomItem(rng, nSerial++, nIds), "add");
    ba += "</toolbar></customize>\n<customize name=\"common\">\n<toolbar name=\"xframe\">\n";
    const int nOps = rng.bounded(nMaxItems * 2 + 1);
    for (int i = 0; i < nOps; ++i) {
        const int nKind = rng.bounded(20);
        ToolInfo info = randomItem(rng, nSerial++, nIds);
        if (nKind < 9) {
            ba += itemXml(info, "add");
            doc.listExpected.push_back(info);
        } else if (nKind < 17) {
            // Only the id identifies what a removal takes away.
            ba += itemXml(info, "rem");
            for (auto it = doc.listExpected.begin(); it != doc.listExpected.end(); ++it) {
                if (it->strResId == info.strResId) {
                    doc.listExpected.erase(it);
                    ++doc.nRemovals;
                    break;
                }
            }
        } else if (nKind == 17) {
            ba += itemXml(info, "keep");
        } else if (nKind == 18) {
            // The items of a tool bar with another name are passed over.
            ba += "</toolbar>\n<toolbar name=\"other\">\n" + itemXml(info, "add") +
                  itemXml(info, "rem") + "</toolbar>\n<toolbar name=\"xframe\">\n";
        } else {
            ba += "</toolbar>\n<toolbar name=\"xframe\">\n";
        }
    }
    doc.baTruncated = ba;
    doc.baFull = ba + "</toolbar>\n</customize>\n</config>\n";
    return doc;
}

bool sameItem(const ToolInfo& a, const ToolInfo& b)
{
    return a.strType == b.strType && a.strModule == b.strModule && a.strInfixPos == b.strInfixPos &&
           a.strIcon == b.strIcon && a.strIcon2 == b.strIcon2 && a.strResId == b.strResId &&
           a.strCommandId == b.strCommandId && a.strMenu == b.strMenu;
}

// Empty when the model matches, else the first difference.
QString compareWithModel(const std::vector<ToolInfo>& listExpected)
{
    MainToolbarConfigParse model;
    if (!model.m_pMapConfigDataFromXml) {
        return QStringLiteral("no tool item list");
    }
    const QVector<ToolInfo>& listActual = *model.m_pMapConfigDataFromXml;
    if (std::size_t(listActual.size()) != listExpected.size()) {
        return QStringLiteral("%1 items, expected %2")
            .arg(listActual.size())
            .arg(listExpected.size());
    }
    for (std::size_t i = 0; i < listExpected.size(); ++i) {
        if (!sameItem(listActual.at(int(i)), listExpected[i])) {
            return QStringLiteral("item %1 is %2/%3, expected %4/%5")
                .arg(i)
                .arg(listActual.at(int(i)).strResId, listActual.at(int(i)).strCommandId,
                     listExpected[i].strResId, listExpected[i].strCommandId);
        }
    }
    return QString();
}

} // namespace

class tst_RemovalEquivalence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void randomDocuments_data();
    void randomDocuments();
};

void tst_RemovalEquivalence::init()
{
    sim::SimHost::reset();
    sim::SimDeviceService::reset();
}

void tst_RemovalEquivalence::randomDocuments_data()
{
    QTest::addColumn<quint32>("nSeed");
    QTest::addColumn<int>("nDocuments");
    QTest::addColumn<int>("nMaxItems");
    QTest::addColumn<int>("nIds");
    QTest::newRow("small documents") << 1u << 400 << 8 << 5;
    QTest::newRow("medium documents") << 2u << 100 << 60 << 5;
    QTest::newRow("large documents") << 3u << 10 << 2000 << 5;
    QTest::newRow("large documents, many ids") << 4u << 10 << 3000 << 1500;
}

void tst_RemovalEquivalence::randomDocuments()
{
    QFETCH(quint32, nSeed);
    QFETCH(int, nDocuments);
    QFETCH(int, nMaxItems);
    QFETCH(int, nIds);
    testsupport::FixtureRoot root;
    QVERIFY(root.isValid());
    testsupport::LogCapture log;
    QRandomGenerator rng(nSeed);
    int nRemovedSomewhere = 0;
    for (int i = 0; i < nDocuments; ++i) {
        const Document doc = randomDocument(rng, nMaxItems, nIds);
        QVERIFY(root.writeConfig(doc.baFull));
        const QString strFull = compareWithModel(doc.listExpected);
        QVERIFY2(strFull.isEmpty(), qPrintable(QStringLiteral("document %1: ").arg(i) + strFull +
                                               QLatin1Char('\n') + QString::fromUtf8(doc.baFull)));
        QVERIFY(root.writeConfig(doc.baTruncated));
        const QString strTruncated = compareWithModel(doc.listExpected);
        QVERIFY2(strTruncated.isEmpty(),
                 qPrintable(QStringLiteral("truncated document %1: ").arg(i) + strTruncated));
        if (doc.nRemovals > 0) {
            ++nRemovedSomewhere;
        }
        log.clear();
    }
    // The generator really produced removals in most documents.
    QVERIFY(nRemovedSomewhere > nDocuments / 2);
}

QTEST_GUILESS_MAIN(tst_RemovalEquivalence)
#include "tst_removalequivalence.moc"
