// SPDX-License-Identifier: BSD-3-Clause
// The names the plug-in object is asked for by the host, and which face answers.
#pragma once

#include <QByteArray>
#include <QtTest>

namespace pluginrows {

// Builds the table of names used to query the plug-in object. Each row pairs a requested name with
// the face that must answer, or with none. A test fetches both columns, makes the query and
// switches on the face to check the pointer it got.
enum Face { NoFace, ObjectFace, UIPluginFace, NotifyFace, MainToolbarFace };

// Columns "baName" and "nFace".
inline void addPluginInterfaceRows()
{
    QTest::addColumn<QByteArray>("baName");
    // QFETCH must name the column's own type, so the rows cast Face to int and tests fetch an int.
    QTest::addColumn<int>("nFace");

    QTest::newRow("class name") << QByteArray("CMainToolBarUIPlugin") << int(ObjectFace);
    QTest::newRow("IUIPlugin") << QByteArray("IUIPlugin") << int(UIPluginFace);
    QTest::newRow("INotify") << QByteArray("INotify") << int(NotifyFace);
    // The base interface is reached by its full id only; the short name has a NoFace row further
    // down.
    QTest::newRow("IBasePlugin id")
        << QByteArray("com.korvane.dashlume.plugin.IBasePlugin") << int(UIPluginFace);
    QTest::newRow("IUIPlugin id") << QByteArray("com.korvane.dashlume.plugin.IUIPlugin")
                                  << int(UIPluginFace);
    QTest::newRow("INotify id") << QByteArray("com.korvane.dashlume.plugin.INotify")
                                << int(NotifyFace);
    QTest::newRow("QObject") << QByteArray("QObject") << int(ObjectFace);
    QTest::newRow("plain IBasePlugin") << QByteArray("IBasePlugin") << int(NoFace);
    QTest::newRow("IBaseInterface") << QByteArray("IBaseInterface") << int(NoFace);
    QTest::newRow("IMainToolbar id")
        << QByteArray("com.korvane.dashlume.plugin.IMainToolbar") << int(NoFace);
    QTest::newRow("service class name") << QByteArray("CMainToolBarUIService") << int(NoFace);
    // Matching is case-sensitive.
    QTest::newRow("id in other case")
        << QByteArray("com.korvane.dashlume.plugin.iuiplugin") << int(NoFace);
}

} // namespace pluginrows
