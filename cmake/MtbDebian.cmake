# SPDX-License-Identifier: BSD-3-Clause
# The Debian package of the dashboard (cpack -G DEB, or the "package" target): the
# programs, the plug-in, the simulated host and the ModemManager services in
# /usr/lib/maintoolbar, the sample root, the translations and the desktop files. The
# installed programs find everything relative to themselves, so the package installs
# under /usr as it does under any prefix.
set(MTB_DEBIAN_PACKAGE maintoolbar)
set(MTB_DEBIAN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${MTB_DEBIAN_PACKAGE})
set(_mtb_debian_dir ${PROJECT_SOURCE_DIR}/packaging/debian)

# Debian's changelog, compressed the way dpkg expects it: -n keeps no time stamp.
find_program(MTB_GZIP gzip REQUIRED)
set(_mtb_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${_mtb_changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${MTB_GZIP} -9n -c ${_mtb_debian_dir}/changelog > ${_mtb_changelog_gz}
    DEPENDS ${_mtb_debian_dir}/changelog
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
# The programs' manual pages, compressed the same way.
set(_mtb_man_pages)
foreach(_mtb_program maintoolbar-dashboard maintoolbar-config maintoolbar-preview)
    set(_mtb_page ${CMAKE_BINARY_DIR}/packaging/${_mtb_program}.1.gz)
    add_custom_command(OUTPUT ${_mtb_page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND ${MTB_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/docs/man/${_mtb_program}.1 > ${_mtb_page}
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${_mtb_program}.1
        COMMENT "Compressing the manual page of ${_mtb_program}"
        VERBATIM)
    list(APPEND _mtb_man_pages ${_mtb_page})
endforeach()
add_custom_target(mtb_debian_docs ALL DEPENDS ${_mtb_changelog_gz} ${_mtb_man_pages})
install(FILES ${_mtb_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${_mtb_debian_dir}/copyright ${PROJECT_SOURCE_DIR}/README.md
              ${_mtb_changelog_gz}
        DESTINATION ${MTB_DEBIAN_DOCDIR})
install(FILES ${_mtb_debian_dir}/maintoolbar.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${MTB_DEBIAN_PACKAGE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${MTB_DEBIAN_PACKAGE})
set(CPACK_PACKAGE_VENDOR "The main-toolbar developers")
set(CPACK_PACKAGE_CONTACT "The main-toolbar developers <maintoolbar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dashboard of a mobile-broadband modem with its toolbar plug-in")
set(CPACK_PACKAGE_DESCRIPTION "\
The dashboard of a mobile-broadband modem and its main toolbar, a Qt Widgets
plug-in that connects and disconnects the modem, starts USSD services and opens
the operator's web pages, with buttons that an XML configuration sets up per
operator. The dashboard runs on a simulated modem, or on a modem that
ModemManager drives.
.
The package holds the dashboard, the configuration checker maintoolbar-config,
the preview program, the plug-in, the simulated host, the ModemManager
services, a sample plug-in root and the translations.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The architecture in the package's file name, as CPack takes it from dpkg.
find_program(MTB_DPKG dpkg)
if(MTB_DPKG)
    execute_process(COMMAND ${MTB_DPKG} --print-architecture
                    OUTPUT_VARIABLE MTB_DEBIAN_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps computes the libraries' packages from what the binaries link; the
# private libraries come with the package itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${CMAKE_BINARY_DIR}/lib ${MTB_PLUGIN_OUTPUT_DIR})
# What the binaries load at run time rather than link: Qt's platform plug-ins (xcb for a
# desktop; Qt 5 has them in libqt5gui5), and ModemManager for a real modem.
if(QT_VERSION_MAJOR EQUAL 6)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
# ModemManager; the provider database, without which a connect has only the configured
# access point; Qt's own translations, without which Qt's dialogs' buttons stay English.
if(QT_VERSION_MAJOR EQUAL 6)
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "modemmanager, mobile-broadband-provider-info, qt6-translations-l10n")
else()
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "modemmanager, mobile-broadband-provider-info, qttranslations5-l10n")
endif()

include(CPack)
