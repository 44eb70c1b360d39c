# `cpack -G DEB` in the build folder makes a Debian package of what the install rules install:
# the three programs, the desktop entry, the file types, the icons and the help pages, and the
# service template that publishes a line on an MQTT broker (qx725-publish@.service).

set(CPACK_PACKAGE_NAME qx725)
set(CPACK_PACKAGE_VENDOR Velkor)
set(QX_PACKAGE_CONTACT "QX725 maintainers <qx725@velkor.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${QX_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Set up, compare and monitor QX725 inverter drives")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads and writes the parameters of QX725 drives on an RS-485 line, keeps them in files, \
compares them with the factory defaults and watches running drives. qx725 is the desktop \
program, qx725ctl the command line (and, as the service qx725-publish@NAME, the publisher of a \
line's drives on the plant's MQTT broker), qx725-sim a simulated line of drives for trying both \
without hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug symbols do not belong in the package users install.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The libraries come from dpkg-shlibdeps; what it cannot see is named here: Qt loads its window
# system plug-in at run time, and the Chinese button texts and glyphs are worth having.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-wqy-microhei | fonts-noto-cjk, \
shared-mime-info, desktop-file-utils")

# One script serves both ends of the package's life.
set(QX_PACKAGE_DATADIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR})
set(QX_PACKAGE_SCRIPTS)
foreach(script postinst postrm)
    if(script STREQUAL postinst)
        set(QX_SCRIPT_ACTIONS "configure")
    else()
        set(QX_SCRIPT_ACTIONS "remove | purge")
    endif()
    set(QX_SCRIPT_NAME ${script})
    configure_file(${CMAKE_SOURCE_DIR}/resources/linux/debian/desktop-caches.in
                   ${CMAKE_BINARY_DIR}/debian/${script} @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    list(APPEND QX_PACKAGE_SCRIPTS ${CMAKE_BINARY_DIR}/debian/${script})
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${QX_PACKAGE_SCRIPTS})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
