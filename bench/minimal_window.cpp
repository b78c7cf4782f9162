// SPDX-License-Identifier: BSD-3-Clause
// The floor of the dashboard's start: a bare QMainWindow with a QToolBar of the same
// buttons and icons (the UI plug-ins' and the common tool bar's of the root's
// Config.xml) and the logo, which exits once it has painted its first frame.
// Usage: bench_minimal_window ROOT
#include <FirstFrameExit.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

// Icons of the common tool bar's items, with the dashboard's icon suffix.
QStringList configuredIcons(const QString& strRoot)
{
    QStringList list;
    QFile file(strRoot + QStringLiteral("/plugins/XFramePlugin/Config.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        return list;
    }
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("customize")) {
            break;
        }
        if (reader.isStartElement() && reader.name() == QLatin1String("item")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            list.append(strRoot + QStringLiteral("/plugins/") +
                        attributes.value(QLatin1String("module")).toString() + QLatin1Char('/') +
                        attributes.value(QLatin1String("icon")).toString() +
                        QStringLiteral("_32.png"));
        }
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_minimal_window ROOT\n");
        return 2;
    }
    const QString strRoot = QString::fromLocal8Bit(argv[1]);
    QMainWindow window;
    auto* pToolBar = new QToolBar(&window);
    pToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    pToolBar->setIconSize(QSize(42, 42));
    const QStringList listUi =
        QDir(strRoot + QStringLiteral("/plugins")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& strName : listUi) {
        const QString strIcon = strRoot + QStringLiteral("/plugins/") + strName + QLatin1Char('/') +
                                strName + QStringLiteral("_001");
        if (QFile::exists(strIcon)) {
            pToolBar->addAction(QIcon(strIcon), strName);
        }
    }
    const QStringList listIcons = configuredIcons(strRoot);
    for (const QString& strIcon : listIcons) {
        pToolBar->addAction(QIcon(strIcon), QFileInfo(strIcon).baseName());
    }
    window.addToolBar(pToolBar);
    auto* pLogo = new QLabel;
    pLogo->setPixmap(QPixmap(strRoot + QStringLiteral("/logo.png")).scaledToHeight(47));
    window.setCentralWidget(pLogo);
    window.resize(1600, 1000);
    dashboard::FirstFrameExit firstFrame;
    window.installEventFilter(&firstFrame);
    window.show();
    return QApplication::exec();
}
