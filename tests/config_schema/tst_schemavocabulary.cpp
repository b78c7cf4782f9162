// SPDX-License-Identifier: BSD-3-Clause
// samples/Config.xsd names the elements and attributes of the reader's vocabulary,
// no more and no fewer: a name added to one of them and not to the other fails here.

#include <ConfigVocabulary.h>

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>
#include <QtTest>

#include <initializer_list>
#include <vector>

namespace {

const QLatin1String kXsdNamespace("http://www.w3.org/2001/XMLSchema");

struct SchemaNames
{
    QSet<QString> setElements;
    QSet<QString> setAttributes;
    QString strError;
};

SchemaNames readSchema(const QString& strPath)
{
    SchemaNames names;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        names.strError = file.errorString();
        return names;
    }
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.namespaceUri() != kXsdNamespace) {
            continue;
        }
        const QString strName = reader.attributes().value(QLatin1String("name")).toString();
        if (reader.name() == QLatin1String("element")) {
            names.setElements.insert(strName);
        } else if (reader.name() == QLatin1String("attribute")) {
            names.setAttributes.insert(strName);
        }
    }
    if (reader.hasError()) {
        names.strError = reader.errorString();
    }
    return names;
}

void insertAll(QSet<QString>& set, const std::vector<QLatin1String>& list)
{
    for (const QLatin1String str : list) {
        set.insert(str);
    }
}

QSet<QString> vocabularyElements()
{
    using namespace mtb::config;
    QSet<QString> set{kXFrameConfig, kOlderTop};
    for (const ElementWords& words : elementWords()) {
        set.insert(words.name);
        insertAll(set, words.parents);
    }
    return set;
}

QSet<QString> vocabularyAttributes()
{
    using namespace mtb::config;
    QSet<QString> set;
    for (const ElementWords& words : elementWords()) {
        insertAll(set, words.attributes);
    }
    for (const std::vector<QLatin1String>* pList :
         {&kCommonToolItemAttributes, &kSectionToolItemAttributes, &kCommandMapItemAttributes,
          &kMenuEntryAttributes}) {
        insertAll(set, *pList);
    }
    return set;
}

QString sorted(const QSet<QString>& set)
{
    QStringList list(set.cbegin(), set.cend());
    list.sort();
    return list.join(QLatin1Char(' '));
}

} // namespace

class SchemaVocabularyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesEqualTheVocabulary_data();
    void namesEqualTheVocabulary();
};

void SchemaVocabularyTest::namesEqualTheVocabulary_data()
{
    QTest::addColumn<bool>("elements");
    QTest::newRow("elements") << true;
    QTest::newRow("attributes") << false;
}

void SchemaVocabularyTest::namesEqualTheVocabulary()
{
    QFETCH(bool, elements);
    const SchemaNames schema = readSchema(QStringLiteral(MTB_SCHEMA_FILE));
    QVERIFY2(schema.strError.isEmpty(), qPrintable(schema.strError));

    const QSet<QString> setSchema = elements ? schema.setElements : schema.setAttributes;
    const QSet<QString> setVocabulary = elements ? vocabularyElements() : vocabularyAttributes();
    QVERIFY(!setVocabulary.isEmpty());
    // Both differences are named, so that a failure says which side lacks what.
    QCOMPARE(sorted(setSchema - setVocabulary), QString());
    QCOMPARE(sorted(setVocabulary - setSchema), QString());
}

QTEST_GUILESS_MAIN(SchemaVocabularyTest)
#include "tst_schemavocabulary.moc"
