// SPDX-License-Identifier: BSD-3-Clause
// maintoolbar-preview: the toolbar window of a plug-in root as PNG files.
#include "PreviewOptions.h"
#include "PreviewRender.h"

#include <QApplication>
#include <QByteArray>
#include <QStringList>

#include <cstdio>

namespace {

void printLine(const QString& strText)
{
    std::fprintf(stderr, "maintoolbar-preview: %s\n", qUtf8Printable(strText));
}

// The plug-in and Qt talk a lot; the user asked for a picture and, on failure, one line.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv)
{
    // The picture never needs a screen.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QStringList listArguments;
    listArguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        listArguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const bool bVerbose = listArguments.contains(QStringLiteral("--verbose"));
    if (!bVerbose) {
        qInstallMessageHandler(dropMessage);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("maintoolbar-preview"));

    const preview::ParsedPreviewOptions parsed =
        preview::parsePreviewOptions(QApplication::arguments(), QApplication::applicationDirPath());
    if (parsed.outcome == preview::ParsedPreviewOptions::Help) {
        std::fputs(qUtf8Printable(parsed.strText), stdout);
        return 0;
    }
    if (parsed.outcome == preview::ParsedPreviewOptions::UsageError) {
        printLine(parsed.strText);
        return 2;
    }
    QString strError;
    if (!preview::renderPreviews(parsed.options, &strError)) {
        printLine(QStringLiteral("error: ") + strError);
        return 1;
    }
    return 0;
}
