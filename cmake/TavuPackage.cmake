# `make package`: a Debian package built with CPack from a build of only what is installed.
# Dependencies come from dpkg-shlibdeps; the binary is stripped; the files are those of
# TavuInstall.cmake under /usr. With SOURCE_DATE_EPOCH in the environment (`make package` sets
# it) every file of the package carries that time, and two builds give the same .deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavucal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "tavu's Software Lab.")
set(CPACK_PACKAGE_CONTACT "tavu's Software Lab. <${TAVU_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer for printed one-page calendars with Japan's holidays")
set(CPACK_PACKAGE_DESCRIPTION
    "tavu's Calendar lays out one printable page: the year title, a grid of
months and an optional list of events, every text element with its own
font, colours, border and position. The national holidays of Japan are
filled in; your own events and holidays are marked. The page is printed,
exported as PDF, PNG or SVG, and saved as a .cln calendar file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TAVU_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: Qt's SVG image and icon plugins that draw
# the program's icons (nothing links Qt SVG: both SVG outputs are the program's own), the
# translations of Qt's own dialogs, and a face with Japanese glyphs, without which every Japanese
# character is an empty box. The platform plugins (xcb, offscreen) come with Qt's GUI library.
# Recommended: Ghostscript, which PDF/X and the preflight run as a program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6svg6, qt6-translations-l10n, fonts-noto-cjk | fonts-ipafont-gothic | fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation2, ghostscript")
include(CPack)
