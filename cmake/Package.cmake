# cpack -G DEB (scripts/package.sh) makes kadrion_<version>_amd64.deb from the files of
# cmake --install under /usr. The desktop's caches (desktop entries, icons, AppStream) are
# refreshed by the dpkg file triggers of the packages that own them, so the package has no
# maintainer scripts of its own.
set(KADRION_MAINTAINER "The Kadrion team <team@kadrion.org>")

# Debian wants the copyright and, for a package without a Debian revision, a changelog.gz.
execute_process(COMMAND date -u -R -d "${KADRION_RELEASE_DATE} 12:00:00"
  OUTPUT_VARIABLE KADRION_RELEASE_STAMP OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/deb/changelog.in ${CMAKE_BINARY_DIR}/deb/changelog @ONLY)
execute_process(COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/deb/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/deb/copyright ${CMAKE_BINARY_DIR}/deb/changelog.gz
  DESTINATION share/doc/kadrion)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kadrion)
set(CPACK_PACKAGE_VENDOR "The Kadrion team")
set(CPACK_PACKAGE_CONTACT "${KADRION_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo decoration studio")
file(READ ${CMAKE_CURRENT_LIST_DIR}/deb/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads these at run time, where dpkg-shlibdeps cannot see them: the window system
# plug-ins, then the extra picture formats and Qt's own Russian texts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-image-formats-plugins, qt6-translations-l10n")
include(CPack)
