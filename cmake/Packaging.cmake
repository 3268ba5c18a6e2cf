# Installation and the Debian package. The program keeps its data/ beside it
# (it finds its stock pictures next to its own file), so both go to
# lib/frostlight; bin/frostlight is a link to it. Beside them: the man page, the
# settings entry of the desktop menus with its icon, the package's notes, and
# what the screensaver frameworks look for: the hack in their folder (a link),
# its XScreenSaver options and its xfce4/MATE screensaver entry. The idle
# watcher's autostart entry (for the user to copy) and systemd user unit are
# installed switched off.
set(program_dir lib/frostlight)
set(desktop ${CMAKE_SOURCE_DIR}/assets/desktop)
set(doc_dir share/doc/frostlight)

install(TARGETS frostlight RUNTIME DESTINATION ${program_dir})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data DESTINATION ${program_dir})
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  message(STATUS \"Installing: \${bin}/frostlight\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${program_dir}/frostlight \"\${bin}/frostlight\" SYMBOLIC)
  set(hacks \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/libexec/xscreensaver\")
  message(STATUS \"Installing: \${hacks}/frostlight\")
  file(MAKE_DIRECTORY \"\${hacks}\")
  file(CREATE_LINK ../../${program_dir}/frostlight \"\${hacks}/frostlight\" SYMBOLIC)
")
install(FILES ${desktop}/frostlight.xml DESTINATION share/xscreensaver/config)
install(FILES ${desktop}/frostlight-screensaver.desktop DESTINATION share/applications/screensavers
  RENAME frostlight.desktop)
install(FILES ${desktop}/frostlight-idle.desktop DESTINATION share/frostlight/autostart)
install(FILES ${desktop}/frostlight-idle.service DESTINATION lib/systemd/user)

# Debian wants manuals and changelogs compressed, without time stamps.
function(fl_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND gzip -9nc ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()
set(man_page ${CMAKE_BINARY_DIR}/frostlight.1.gz)
set(changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
fl_gzip(${desktop}/frostlight.1 ${man_page})
fl_gzip(${desktop}/changelog ${changelog})
add_custom_target(frostlight_install_notes ALL DEPENDS ${man_page} ${changelog})

install(FILES ${man_page} DESTINATION share/man/man1)
install(FILES ${desktop}/frostlight-settings.desktop DESTINATION share/applications)
foreach(size 48 128)
  install(FILES ${desktop}/frostlight-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME frostlight.png)
endforeach()
install(FILES ${desktop}/copyright ${changelog} DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME frostlight)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Larkmoor <${FROSTLIGHT_SUPPORT_MAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://${FROSTLIGHT_VENDOR_HOST}/screensavers/frostlight.html")
# The libraries come from the program's own links; the font that stands in for
# the text's face and the opener of web pages are asked for by name at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, xdg-utils")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "snow falling in front of your own screen")
set(CPACK_PACKAGE_DESCRIPTION "Frostlight photographs the desktop (or shows the wallpaper, a picture of
your choice or a plain colour), takes over the display and lets hundreds
of rotated, scaled, semi-transparent snowflakes drift down under a wind
you choose, with an optional picture and line of text over the snow.")
include(CPack)
