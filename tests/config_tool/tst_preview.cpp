// SPDX-License-Identifier: BSD-3-Clause
// maintoolbar-config --init and --preview end to end: a starter root written, checked
// and drawn by the built tool, maintoolbar-preview and the built plug-in.

#include "ToolRun.h"

#include <MainFrame.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Passed to the tool as the section name and also expected inside an output file name, so it has
// to match the operator section that --init writes.
const QString kOperator = QStringLiteral("Example_C1");

// Starts the drawing program directly instead of through the config tool. MTB_PREVIEW_PROGRAM must
// be a string literal set by the build, because QStringLiteral accepts nothing else.
ToolRun runPreviewProgram(const QStringList& listArguments)
{
    return runProgram(QStringLiteral(MTB_PREVIEW_PROGRAM), listArguments);
}

// The colour most of a row has.
QRgb rowBackground(const QImage& image, int y)
{
    QHash<QRgb, int> hashCount;
    for (int x = 0; x < image.width(); ++x) {
        ++hashCount[image.pixel(x, y)];
    }
    QRgb best = 0;
    // Starting below zero lets the first colour win at once; an image of zero width leaves the
    // result at 0. On a tie the hash's iteration order decides, so the result is dependable only
    // where one colour clearly leads.
    int nBest = -1;
    for (auto it = hashCount.cbegin(); it != hashCount.cend(); ++it) {
        if (it.value() > nBest) {
            best = it.key();
            nBest = it.value();
        }
    }
    return best;
}

// A pixel that is not the frame's band: the band's colour changes down the rows only,
// and where nothing is drawn, which is most of a row at the widths used here.
QVector<int> inkPerColumn(const QImage& image)
{
    QVector<int> listInk(image.width(), 0);
    for (int y = 0; y < image.height(); ++y) {
        // The background is taken anew for each row, so a band that shades from top to bottom does
        // not count as ink. If one drawn colour outnumbered the band in a row, the band's own
        // pixels would be counted instead.
        const QRgb background = rowBackground(image, y);
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                ++listInk[x];
            }
        }
    }
    return listInk;
}

// Where the drawn content has its centre, as a share of the width.
double inkCentre(const QImage& image)
{
    const QVector<int> listInk = inkPerColumn(image);
    double dSum = 0;
    double dWeighted = 0;
    for (int x = 0; x < listInk.size(); ++x) {
        dSum += listInk.at(x);
        dWeighted += double(x) * listInk.at(x);
    }
    // A mean of the column numbers weighted by their ink. With width 100, 3 inked pixels in column
    // 10 and 1 in column 20, it is 50 / 4 / 100 = 0.125. A blank image gives -1.0, outside any
    // real share, and avoids a division by zero.
    return dSum > 0 ? dWeighted / dSum / image.width() : -1.0;
}

// The middle of the widest run of columns with nothing drawn, as a share of the width.
double widestGapCentre(const QImage& image)
{
    const QVector<int> listInk = inkPerColumn(image);
    int nBestStart = -1;
    int nBestLength = 0;
    int nStart = 0;
    // Goes one step past the last column so that a gap reaching the right edge is closed and
    // measured too.
    for (int x = 0; x <= listInk.size(); ++x) {
        if (x < listInk.size() && listInk.at(x) == 0) {
            continue;
        }
        // nStart is the column after the last inked one, so neighbouring inked columns give length
        // 0 and never win. Of equal gaps the leftmost is kept.
        if (x - nStart > nBestLength) {
            nBestStart = nStart;
            nBestLength = x - nStart;
        }
        nStart = x + 1;
    }
    // With width 10 and ink in columns 2 and 7, the gaps are 2, 4 and 2 wide; the middle one
    // starts at 3, so the result is (3 + 2) / 10 = 0.5. An image with ink in every column gives
    // -1.0.
    return nBestStart < 0 ? -1.0 : (nBestStart + nBestLength / 2.0) / image.width();
}

// Counts columns, not pixels, so it measures how much of the width is drawn on, however tall the
// drawing is.
int inkColumns(const QImage& image)
{
    const QVector<int> listInk = inkPerColumn(image);
    return int(std::count_if(listInk.cbegin(), listInk.cend(), [](int n) { return n > 0; }));
}

int colourCount(const QImage& image, const QRect& rect)
{
    QSet<QRgb> setColours;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. The
    // rectangle must lie within the image, as pixel() has no valid result outside it.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            setColours.insert(image.pixel(x, y));
        }
    }
    return setColours.size();
}

} // namespace

// Runs the built programs as child processes and judges them by exit code, output and the pictures
// they leave. Qt Test calls initTestCase() first, which writes the starter root that the other
// tests share; if it fails, none of them run. Each _data slot supplies the rows for the test of
// the same name. Picture tests measure the image with the helpers above rather than comparing it
// with a stored one.
class TestPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void starterRootChecksClean_data();
    void starterRootChecksClean();
    void starterRootHasEveryIcon();
    void previewHasTheToolbarSize_data();
    void previewHasTheToolbarSize();
    void rightToLeftMirrorsTheLayout();
    void severalNamesGiveOnePictureEach();
    void failuresAreOneLine_data();
    void failuresAreOneLine();
    void missingPreviewProgramIsNamed();

private:
    QImage preview(const QStringList& listOptions, const QString& strName);

    // Holds the root and the pictures; QTemporaryDir deletes the folder when the test object goes
    // away.
    QTemporaryDir m_dir;
    QString m_strRoot;
};

void TestPreview::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A subfolder that does not exist yet, so --init has to create it, and pictures written to
    // m_dir stay outside the root.
    m_strRoot = m_dir.filePath(QStringLiteral("root"));
    const ToolRun run = runTool({QStringLiteral("--init"), m_strRoot});
    QVERIFY(run.bFinished);
    QCOMPARE(run.nExitCode, 0);
    QCOMPARE(run.strErr, QString());
    QVERIFY(QFileInfo(m_strRoot + QStringLiteral("/plugins/XFramePlugin/Config.xml")).isFile());
}

void TestPreview::starterRootChecksClean_data()
{
    QTest::addColumn<QString>("strName");
    QTest::newRow("common") << QStringLiteral("common");
    QTest::newRow("operator") << kOperator;
}

void TestPreview::starterRootChecksClean()
{
    QFETCH(QString, strName);
    const ToolRun run = runTool({QStringLiteral("--strict"), QStringLiteral("--icon-suffix"),
                                 QStringLiteral("32.png"), m_strRoot, strName});
    QVERIFY(run.bFinished);
    // Compared before the exit code, so that a failing run reports the tool's own message.
    QCOMPARE(run.strErr, QString());
    QCOMPARE(run.nExitCode, 0);
    QVERIFY(run.strOut.contains(QStringLiteral("reading: complete")));
    // The operator's section is found, not left to the common part.
    QVERIFY(run.strOut.contains(QStringLiteral("section: found")));
}

void TestPreview::starterRootHasEveryIcon()
{
    // The tool bar draws the UI plug-ins' buttons, the logo and the drop-down arrow
    // from the root too, which the configuration's check does not look at.
    const QStringList listFiles{QStringLiteral("logo.png"),
                                QStringLiteral("skin/default/images/toolbar_arrow_normal.png"),
                                QStringLiteral("plugins/XFramePlugin/netconn_32.png"),
                                QStringLiteral("plugins/XFramePlugin/disconn_32.png")};
    for (const QString& strFile : listFiles) {
        // Loading the file checks more than its presence: a file that cannot be decoded also gives
        // a null image.
        QVERIFY2(!QImage(m_strRoot + QLatin1Char('/') + strFile).isNull(), qPrintable(strFile));
    }
    for (const char* pszPlugin :
         {"Home", "Statistics", "SMS", "Contacts", "USSDUIPlugin", "Settings"}) {
        const QString strPlugin = QLatin1String(pszPlugin);
        // Home gives plugins/Home/Home_001 below the root. The name has no extension; QImage tries
        // the suffixes of its supported formats until a file matches.
        const QString strFile = QStringLiteral("%1/plugins/%2/%2_001").arg(m_strRoot, strPlugin);
        QVERIFY2(!QImage(strFile).isNull(), qPrintable(strFile));
    }
}

// Draws one section through the tool and loads the result. Every failure comes back as a null
// image, so callers check isNull() before measuring.
QImage TestPreview::preview(const QStringList& listOptions, const QString& strName)
{
    // The options make the name, as in preview---language_en.png, so runs with different options
    // keep separate files. strName is not part of it: the same options with another section reuse
    // the file.
    const QString strFile =
        m_dir.filePath(QStringLiteral("preview-%1.png").arg(listOptions.join(QLatin1Char('_'))));
    // Without this, a picture from an earlier run could be taken for the output of a run that
    // wrote nothing.
    QFile::remove(strFile);
    const ToolRun run = runTool(QStringList{QStringLiteral("--preview"), strFile} + listOptions +
                                QStringList{m_strRoot, strName});
    // Any text on stderr counts as a failure, even with exit code 0.
    if (!run.bFinished || run.nExitCode != 0 || !run.strErr.isEmpty()) {
        qWarning("the preview failed (%d): %s", run.nExitCode, qPrintable(run.strErr));
        return {};
    }
    // One opaque format for all pictures keeps alpha out of the colour comparisons. A file that
    // could not be loaded stays null through the conversion.
    return QImage(strFile).convertToFormat(QImage::Format_RGB32);
}

void TestPreview::previewHasTheToolbarSize_data()
{
    QTest::addColumn<QString>("strLanguage");
    QTest::addColumn<int>("nWidth");
    // Width 0 stands for leaving --width out; the test then expects the tool's default of 1200.
    QTest::newRow("en, default width") << QStringLiteral("en") << 0;
    QTest::newRow("de, narrow") << QStringLiteral("de") << 700;
    QTest::newRow("ar, wide") << QStringLiteral("ar") << 1900;
}

void TestPreview::previewHasTheToolbarSize()
{
    QFETCH(QString, strLanguage);
    QFETCH(int, nWidth);
    QStringList listOptions{QStringLiteral("--language"), strLanguage};
    if (nWidth > 0) {
        listOptions += QStringList{QStringLiteral("--width"), QString::number(nWidth)};
    }
    const QImage image = preview(listOptions, kOperator);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(nWidth > 0 ? nWidth : 1200, dashboard::MainFrame::kToolbarHeight));
    // Icons and captions, not a plain band: the first button alone has many colours.
    const QRect firstButton = strLanguage == QLatin1String("ar")
                                  ? QRect(image.width() - 120, 0, 120, image.height())
                                  : QRect(0, 0, 120, image.height());
    QVERIFY2(colourCount(image, firstButton) > 20,
             qPrintable(QString::number(colourCount(image, firstButton))));
}

void TestPreview::rightToLeftMirrorsTheLayout()
{
    // Wide enough for a gap between the buttons and the logo: the buttons' side holds
    // most of what is drawn.
    const QStringList listWidth{QStringLiteral("--width"), QStringLiteral("3000")};
    const QImage english = preview(
        QStringList{QStringLiteral("--language"), QStringLiteral("en")} + listWidth, kOperator);
    const QImage arabic = preview(
        QStringList{QStringLiteral("--language"), QStringLiteral("ar")} + listWidth, kOperator);
    QVERIFY(!english.isNull() && !arabic.isNull());
    const double dEnglish = inkCentre(english);
    const double dArabic = inkCentre(arabic);
    // At width 3000 the English centre must lie left of column 1200 and the Arabic one right of
    // column 1800. The lower bound rejects the -1.0 of a blank picture.
    QVERIFY2(dEnglish > 0 && dEnglish < 0.4, qPrintable(QString::number(dEnglish)));
    QVERIFY2(dArabic > 0.6, qPrintable(QString::number(dArabic)));
    // The gap between the buttons and the logo: on the logo's side of the middle.
    const double dEnglishGap = widestGapCentre(english);
    const double dArabicGap = widestGapCentre(arabic);
    QVERIFY2(dEnglishGap > 0.5, qPrintable(QString::number(dEnglishGap)));
    QVERIFY2(dArabicGap > 0 && dArabicGap < 0.5, qPrintable(QString::number(dArabicGap)));
}

void TestPreview::severalNamesGiveOnePictureEach()
{
    // Every section of the root, one picture each.
    const QString strOutput = m_dir.filePath(QStringLiteral("each.png"));
    // With several sections the output path is only a pattern: each.png becomes each-common.png
    // and each-Example_C1.png, and no file may appear under the plain name.
    const ToolRun run =
        runTool({QStringLiteral("--all-sections"), QStringLiteral("--preview"), strOutput,
                 QStringLiteral("--width"), QStringLiteral("1900"), m_strRoot});
    QVERIFY(run.bFinished);
    QCOMPARE(run.strErr, QString());
    QCOMPARE(run.nExitCode, 0);
    QVERIFY(!QFileInfo::exists(strOutput));
    const QImage common(m_dir.filePath(QStringLiteral("each-common.png")));
    const QImage operatorImage(m_dir.filePath(QStringLiteral("each-%1.png").arg(kOperator)));
    QVERIFY(!common.isNull() && !operatorImage.isNull());
    // The operator's section adds a button: more of the band is drawn on.
    QVERIFY2(inkColumns(operatorImage.convertToFormat(QImage::Format_RGB32)) >
                 inkColumns(common.convertToFormat(QImage::Format_RGB32)) + 40,
             "the operator's extra button is missing");
}

void TestPreview::failuresAreOneLine_data()
{
    QTest::addColumn<bool>("bPreviewProgram");
    QTest::addColumn<QStringList>("listArguments");
    QTest::addColumn<QString>("strMentions");
    const QString strRoot = QStringLiteral("@root");
    // Relies on initTestCase() having filled the root already.
    QTest::newRow("init into a non-empty folder")
        << false << QStringList{QStringLiteral("--init"), strRoot} << QStringLiteral("not empty");
    QTest::newRow("preview of a missing root")
        << false
        << QStringList{QStringLiteral("--preview"), QStringLiteral("@out.png"),
                       QStringLiteral("@no-such-root")}
        << QStringLiteral("no-such-root");
    QTest::newRow("preview of a plain Config.xml")
        << false
        << QStringList{QStringLiteral("--preview"), QStringLiteral("@out.png"),
                       QStringLiteral("@root/plugins/XFramePlugin/Config.xml")}
        << QStringLiteral("root folder");
    QTest::newRow("preview into a missing folder")
        << false
        << QStringList{QStringLiteral("--preview"), QStringLiteral("@no-such-dir/out.png"), strRoot}
        << QStringLiteral("cannot write");
    QTest::newRow("unknown language")
        << false
        << QStringList{QStringLiteral("--preview"), QStringLiteral("@out.png"),
                       QStringLiteral("--language"), QStringLiteral("xx"), strRoot}
        << QStringLiteral("\"xx\"");
    // The lone "@" becomes the test's folder itself, where these tests put no plug-in library.
    QTest::newRow("no plug-in library")
        << true << QStringList{QStringLiteral("--root"),       strRoot,
                               QStringLiteral("--output"),     QStringLiteral("@out.png"),
                               QStringLiteral("--plugin-dir"), QStringLiteral("@")}
        << QStringLiteral("libMainToolBarUIPlugin.so");
}

void TestPreview::failuresAreOneLine()
{
    QFETCH(bool, bPreviewProgram);
    QFETCH(QStringList, listArguments);
    QFETCH(QString, strMentions);
    // "@path" is a path in the test's folder.
    for (QString& str : listArguments) {
        // "@out.png" becomes out.png in that folder, while "xx" or "--init" passes unchanged. Data
        // rows use this marker since they hold no real paths.
        if (str.startsWith(QLatin1Char('@'))) {
            str = m_dir.filePath(str.mid(1));
        }
    }
    const ToolRun run = bPreviewProgram ? runPreviewProgram(listArguments) : runTool(listArguments);
    QVERIFY(run.bFinished);
    QVERIFY(run.nExitCode != 0);
    QCOMPARE(run.errLines().size(), 1);
    QVERIFY2(run.strErr.contains(strMentions), qPrintable(run.strErr));
    // A failed run must leave no picture. The rows share this name, so a file left by one would
    // fail the later ones as well.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("out.png"))));
}

void TestPreview::missingPreviewProgramIsNamed()
{
    // A tool installed without its drawing program says what it misses.
    QTemporaryDir lonely;
    QVERIFY(lonely.isValid());
    const QString strTool = lonely.filePath(QStringLiteral("maintoolbar-config"));
    // Only the tool is copied, into an otherwise empty folder. QFile::copy keeps the permissions,
    // so the copy can be started.
    QVERIFY(QFile::copy(QStringLiteral(MTB_CONFIG_TOOL), strTool));
    QProcess process;
    process.start(strTool, {QStringLiteral("--preview"), lonely.filePath(QStringLiteral("a.png")),
                            m_strRoot});
    QVERIFY(process.waitForFinished(60000));
    // Checked first because an exit code means something only after a normal exit.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString strErr = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(strErr.count(QLatin1Char('\n')), 1);
    // The message must give the full path beside the copied tool, not just the program's name.
    QVERIFY2(strErr.contains(lonely.filePath(QStringLiteral("maintoolbar-preview"))),
             qPrintable(strErr));
}

// No GUI application is needed: the toolbar is drawn in child processes, and QImage works without
// one.
QTEST_GUILESS_MAIN(TestPreview)
#include "tst_preview.moc"
