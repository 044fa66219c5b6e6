# cmake --install build [--prefix P]: the two programs in P/bin, the data folders
# (catalogue, skins, help) in P/share/kadrion — where an installed copy looks for
# them (platform/files/AppPaths) —, the desktop entry, the icons and the AppStream
# metainfo in their freedesktop places. Nothing the program writes is installed.
install(TARGETS kadrion kadrion-cli RUNTIME DESTINATION bin)

# build/bin is the data folder of the build tree; it also holds the build's programs
# and whatever a run from there wrote beside them.
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/ DESTINATION share/kadrion
  REGEX "/(kadrion|kadrion-cli|kadrion-assets|(test|bench|fuzz)_[^/]*)$" EXCLUDE
  REGEX "/bin/(Conf\\.ini|Recent\\.lst|temp\\.jpg|KadrionHome)$" EXCLUDE
  REGEX "/\\.[^/]*\\.tmp$" EXCLUDE)

install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/shell/desktop/org.kadrion.Kadrion.desktop DESTINATION share/applications)
# The metainfo names the current release, from project(VERSION).
configure_file(${CMAKE_SOURCE_DIR}/shell/desktop/org.kadrion.Kadrion.metainfo.xml
  ${CMAKE_BINARY_DIR}/desktop/org.kadrion.Kadrion.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/org.kadrion.Kadrion.metainfo.xml DESTINATION share/metainfo)
