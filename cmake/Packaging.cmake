# Install layout, desktop integration and the Debian package.
include(GNUInstallDirs)

set(BV_APP_ID "net.brontovale.Brontovale")

# Icons are painted by the game's own renderer at build time.
set(BV_ICON_SIZES 48 128 256)
set(BV_ICON_ARGS "")
set(BV_ICON_FILES "")
foreach(size ${BV_ICON_SIZES})
  set(file ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/brontovale.png)
  list(APPEND BV_ICON_ARGS ${size} ${file})
  list(APPEND BV_ICON_FILES ${file})
endforeach()
set(BV_ICON_DIRS "")
foreach(f ${BV_ICON_FILES})
  get_filename_component(d ${f} DIRECTORY)
  list(APPEND BV_ICON_DIRS ${d})
endforeach()
add_custom_command(
  OUTPUT ${BV_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BV_ICON_DIRS}
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen $<TARGET_FILE:brontovale-icon>
          ${BV_ICON_ARGS}
  DEPENDS brontovale-icon
  COMMENT "Painting the desktop icons")
add_custom_target(bv_icons ALL DEPENDS ${BV_ICON_FILES})

configure_file(${CMAKE_SOURCE_DIR}/packaging/brontovale.desktop.in
               ${CMAKE_BINARY_DIR}/packaging/${BV_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/brontovale.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${BV_APP_ID}.metainfo.xml @ONLY)

install(TARGETS brontovale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brontovale)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BV_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BV_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME brontovale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brontovale developers")
set(CPACK_PACKAGE_CONTACT "Brontovale developers <brontovale@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Side-view artillery tank game on destructible ground")
set(CPACK_PACKAGE_DESCRIPTION
    "Drive a tank across a destructible battlefield, aim by dragging, and lob shells at enemy tanks, howitzers, infantry and aircraft. Between battles: a level map with stars, a garage, upgrades and a shell shop.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY brontovale)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0 (>= 2.0.18), libsdl2-ttf-2.0-0, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0, libbox2d2 (>= 2.4), fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)
