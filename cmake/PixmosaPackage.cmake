# What the desktop needs beside the programs once installed, and the Debian
# package of the whole install (cpack -G DEB; scripts/package drives it).
#
# The desktop's files: the AppStream metainfo the software centres read, the
# MIME type of the document bundles, and the application's icon as PNGs of
# the hicolor theme's sizes, drawn from its SVG by rsvg-convert (librsvg2-bin;
# without it only the scalable icon is installed).

set(PIXMOSA_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(PIXMOSA_APP_ID com.quenfield.Pixmosa)

string(TIMESTAMP PIXMOSA_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file("${PIXMOSA_PACKAGING_DIR}/${PIXMOSA_APP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/share/metainfo/${PIXMOSA_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/share/metainfo/${PIXMOSA_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${PIXMOSA_PACKAGING_DIR}/${PIXMOSA_APP_ID}.mime.xml"
  DESTINATION share/mime/packages RENAME "${PIXMOSA_APP_ID}.xml")

find_program(PIXMOSA_RSVG_CONVERT rsvg-convert)
if(PIXMOSA_RSVG_CONVERT)
  set(icon_svg "${CMAKE_SOURCE_DIR}/app/Pixmosa.svg")
  set(icon_pngs "")
  foreach(size 16 22 24 32 48 64 128 256 512)
    set(icon_dir "${CMAKE_BINARY_DIR}/share/icons/hicolor/${size}x${size}/apps")
    set(icon_png "${icon_dir}/${PIXMOSA_APP_ID}.png")
    add_custom_command(OUTPUT "${icon_png}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${icon_dir}"
      COMMAND "${PIXMOSA_RSVG_CONVERT}" --width ${size} --height ${size} --output "${icon_png}" "${icon_svg}"
      DEPENDS "${icon_svg}"
      COMMENT "Drawing the ${size} px icon"
      VERBATIM)
    list(APPEND icon_pngs "${icon_png}")
    install(FILES "${icon_png}" DESTINATION "share/icons/hicolor/${size}x${size}/apps")
  endforeach()
  add_custom_target(pixmosa_icons ALL DEPENDS ${icon_pngs})
else()
  message(STATUS "rsvg-convert not found: the PNG icons are not drawn, only the scalable one is installed")
endif()

# The Debian packaging's own documents: the copyright and the changelog that
# Debian's policy asks of every package, and the programs' manual pages, the
# changelog and the pages compressed as it asks.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(PIXMOSA_PACKAGE_VERSION "${PROJECT_VERSION}-${PIXMOSA_BUILD_NUMBER}")
set(PIXMOSA_PACKAGE_MAINTAINER "Quenfield <support@quenfield.example>")
file(WRITE "${CMAKE_BINARY_DIR}/packaging/changelog.Debian"
  "pixmosa (${PIXMOSA_PACKAGE_VERSION}) bookworm; urgency=medium\n\n"
  "  * Pixmosa ${PROJECT_VERSION}, build ${PIXMOSA_BUILD_NUMBER}.\n\n"
  " -- ${PIXMOSA_PACKAGE_MAINTAINER}  ${changelog_date}\n")
set(compressed "")
foreach(page IN ITEMS "${CMAKE_BINARY_DIR}/packaging/changelog.Debian" "${PIXMOSA_PACKAGING_DIR}/Pixmosa.1"
                      "${PIXMOSA_PACKAGING_DIR}/PixmosaHelper.1")
  cmake_path(GET page FILENAME name)
  list(APPEND compressed "${CMAKE_BINARY_DIR}/packaging/${name}.gz")
  install(CODE "
    execute_process(COMMAND gzip -9nc \"${page}\"
      OUTPUT_FILE \"${CMAKE_BINARY_DIR}/packaging/${name}.gz\" COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
list(POP_FRONT compressed changelog)
install(FILES "${changelog}" "${PIXMOSA_PACKAGING_DIR}/copyright" DESTINATION share/doc/pixmosa)
install(FILES ${compressed} DESTINATION share/man/man1)
install(FILES "${PIXMOSA_PACKAGING_DIR}/lintian-overrides" DESTINATION share/lintian/overrides RENAME pixmosa)

# The package: its version is the bundles' (CFBundleShortVersionString and
# CFBundleVersion of every Info.plist), its dependencies those of the
# installed binaries as dpkg-shlibdeps finds them; what only some uses need
# at run time is recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pixmosa)
set(CPACK_PACKAGE_VENDOR Quenfield)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "screenshots and screen recordings: annotate, edit, keep and share them")
set(CPACK_PACKAGE_DESCRIPTION "Pixmosa takes screenshots and screen recordings of the whole screen, an
area, a window or a menu, from global hot keys or its tray item, and keeps
every capture in a library. Images are annotated with arrows, shapes, text,
callouts and effects, recordings are edited on a timeline, and captures are
exported, printed and published.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${PIXMOSA_BUILD_NUMBER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PIXMOSA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pixmosa.quenfield.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Sound for recordings (PipeWire's or PulseAudio's server), the screen on
# Wayland (the desktop portal with its desktop's back-end, Qt's Wayland
# platform), the accounts' passwords (a Secret Service), mail (xdg-email).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "pipewire-pulse | pulseaudio, xdg-desktop-portal, xdg-desktop-portal-gnome | xdg-desktop-portal-kde | xdg-desktop-portal-wlr, qt6-wayland, gnome-keyring | keepassxc, xdg-utils")
include(CPack)
