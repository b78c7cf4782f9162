// SPDX-License-Identifier: BSD-3-Clause
// The two entry points of the host's plug-in convention, exported by hand: the
// plug-in metadata macro would export entry points of its own under the same names.
#include "MainToolBarUIPlugin.h"

#include <QPointer>

#ifndef MTB_BUILD_KEY
#error "MTB_BUILD_KEY names the platform, compiler and build type of this build"
#endif

extern "C" Q_DECL_EXPORT const char* qt_plugin_query_verification_data()
{
    // "debug=false" in every build, as the host expects it; the build key names the
    // build type.
    static const char kVerificationData[] = "pattern=QT_PLUGIN_VERIFICATION_DATA\n"
                                            "version=" QT_VERSION_STR "\n"
                                            "debug=false\n"
                                            "buildkey=" MTB_BUILD_KEY;
    return kVerificationData;
}

extern "C" Q_DECL_EXPORT QObject* qt_plugin_instance()
{
    // Becomes null when the host deletes the object; the next call makes a new one.
    static QPointer<QObject> s_pInstance;
    if (!s_pInstance) {
        s_pInstance = new CMainToolBarUIPlugin;
    }
    return s_pInstance;
}
