# Installing: the binary in bin/, the data in share/highrise-brawl (found beside the binary at run
# time, so the installed folder can be moved), a desktop entry and its icon. `cpack` turns the same
# rules into a Debian package.
include(GNUInstallDirs)
install(TARGETS highrise-brawl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/highrise-brawl)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/highrise-brawl.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/highrise-brawl.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME highrise-brawl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Highrise Brawl: fight your way up a building, floor by floor")
set(CPACK_PACKAGE_CONTACT "Highrise Brawl developers <dev@highrise-brawl.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Depends is read off the binary's libraries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
