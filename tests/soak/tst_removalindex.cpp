// SPDX-License-Identifier: BSD-3-Clause
// The removal index on its own: which record each removal marks, across records
// appended between removals, and what compacting leaves.
#include <RemovalIndex.h>

#include <QString>
#include <QVector>
#include <QtTest>

namespace {

// Runs mtb::RemovalIndex over lists whose records carry their starting position as a serial.
// markFirst returns the position of the record it marks, or -1, and the list keeps its full length
// until compact drops the marked records. The serial travels with its record, so the serials left
// afterwards show which records survived and in what order. Each test keeps one index for all
// removals on its list, because earlier marks decide what later calls return.
struct Record
{
    QString strResId;
    int nSerial = 0;
};

QVector<Record> records(const QStringList& listIds)
{
    QVector<Record> list;
    for (const QString& strId : listIds) {
        // The size is read before the append, so the serial equals the record's position: A, B, A
        // get 0, 1, 2.
        list.append(Record{strId, int(list.size())});
    }
    return list;
}

QList<int> serials(const QVector<Record>& list)
{
    QList<int> listSerials;
    for (const Record& record : list) {
        listSerials.append(record.nSerial);
    }
    return listSerials;
}

} // namespace

class tst_RemovalIndex : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marksFirstLiveRecord_data();
    void marksFirstLiveRecord();
    void recordsAppendedBetweenRemovals();
    void manyIdsGrowTheTable();
};

void tst_RemovalIndex::marksFirstLiveRecord_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("removals");
    // One entry per removal, in the same order, with -1 for a removal that finds nothing; "kept"
    // lists the serials left after compacting.
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<int>>("kept");

    const QStringList listAbab{"A", "B", "A", "B"};
    QTest::newRow("first of two") << listAbab << QStringList{"A"} << QList<int>{0}
                                  << QList<int>{1, 2, 3};
    QTest::newRow("second removal takes the next")
        << listAbab << QStringList{"A", "A"} << QList<int>{0, 2} << QList<int>{1, 3};
    // The two B records at 1 and 3 are used up in turn; the third removal yields -1 and must not
    // cost an A record.
    QTest::newRow("more removals than records")
        << listAbab << QStringList{"B", "B", "B"} << QList<int>{1, 3, -1} << QList<int>{0, 2};
    QTest::newRow("no such id") << listAbab << QStringList{"C"} << QList<int>{-1}
                                << QList<int>{0, 1, 2, 3};
    QTest::newRow("case matters") << listAbab << QStringList{"a"} << QList<int>{-1}
                                  << QList<int>{0, 1, 2, 3};
    // A null and an empty id are one id, as QString compares them.
    QTest::newRow("empty id matches a null one")
        << QStringList{QString(), QStringLiteral("A"), QString()} << QStringList{QString("")}
        << QList<int>{0} << QList<int>{1, 2};
    QTest::newRow("empty list") << QStringList() << QStringList{"A"} << QList<int>{-1}
                                << QList<int>();
}

void tst_RemovalIndex::marksFirstLiveRecord()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, removals);
    QFETCH(QList<int>, marked);
    QFETCH(QList<int>, kept);
    QVector<Record> list = records(ids);
    mtb::RemovalIndex<Record> index;
    QList<int> listMarked;
    for (const QString& strId : std::as_const(removals)) {
        listMarked.append(index.markFirst(list, strId));
    }
    QCOMPARE(listMarked, marked);
    index.compact(list);
    QCOMPARE(serials(list), kept);
}

void tst_RemovalIndex::recordsAppendedBetweenRemovals()
{
    // A section adds and removes in document order: a removal sees what came before it.
    QVector<Record> list = records({"A", "B"});
    mtb::RemovalIndex<Record> index;
    QCOMPARE(index.markFirst(list, QStringLiteral("A")), 0);
    list.append(Record{QStringLiteral("A"), 2});
    list.append(Record{QStringLiteral("C"), 3});
    QCOMPARE(index.markFirst(list, QStringLiteral("C")), 3);
    // Still position 2 although record 0 is already marked: marking shifts nothing.
    QCOMPARE(index.markFirst(list, QStringLiteral("A")), 2);
    QCOMPARE(index.markFirst(list, QStringLiteral("A")), -1);
    // The miss just before must not stick to the id: an A appended later has to be found again.
    list.append(Record{QStringLiteral("A"), 4});
    QCOMPARE(index.markFirst(list, QStringLiteral("A")), 4);
    index.compact(list);
    QCOMPARE(serials(list), QList<int>{1});
}

void tst_RemovalIndex::manyIdsGrowTheTable()
{
    // More ids than the first table holds, appended after the first removal: every one
    // must still be found, and once only.
    QVector<Record> list = records({"first"});
    mtb::RemovalIndex<Record> index;
    QCOMPARE(index.markFirst(list, QStringLiteral("first")), 0);
    const int nIds = 1000;
    for (int i = 0; i < nIds; ++i) {
        list.append(Record{QStringLiteral("IDS_%1").arg(i), int(list.size())});
    }
    // Takes the odd ids from the end backwards. "first" holds position 0, so IDS_999 is expected
    // at 1000, and asking again must give -1.
    for (int i = nIds - 1; i >= 0; i -= 2) {
        QCOMPARE(index.markFirst(list, QStringLiteral("IDS_%1").arg(i)), i + 1);
        QCOMPARE(index.markFirst(list, QStringLiteral("IDS_%1").arg(i)), -1);
    }
    index.compact(list);
    // Of 1001 records, "first" and the 500 odd ids are gone. The even ids remain in order, so
    // position 3 holds IDS_6.
    QCOMPARE(list.size(), nIds / 2);
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list.at(i).strResId, QStringLiteral("IDS_%1").arg(2 * i));
    }
}

QTEST_GUILESS_MAIN(tst_RemovalIndex)
#include "tst_removalindex.moc"
