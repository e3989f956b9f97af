# The Debian package (scripts/package.sh): what cmake --install lays out under /usr,
# with dependencies that dpkg-shlibdeps reads from the program itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numbrio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lottery Numbrio maintainers <maintainers@numbrio.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "random numbers for 31 lotteries, with the odds of winning")
set(CPACK_PACKAGE_DESCRIPTION
    "Lottery Numbrio picks random numbers for 31 well-known lotteries of the UK,
Europe, the USA and Canada. Choose up to five lotteries to play; one press
of a button draws fresh numbers for all of them. Further windows show the
odds of winning each prize and a league table of the lotteries' odds.

The program keeps each user's choices in ~/.config/numbrio/Numbrio.ini.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.numbrio.example.com/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program does not link Qt's SVG library: Qt loads its icon engine plugin, which
# draws the window icon from the vector file, so dpkg-shlibdeps cannot see that need.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# Qt finds its Wayland platform plugin only at run time, and Help and every link go
# through xdg-open: without them the program still runs on X11, but not on a
# Wayland-only session, and its pages do not open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, xdg-utils")
set(CPACK_STRIP_FILES ON)
# The install steps place files under DESTDIR with the real prefix, so the desktop
# entry names the program where the package puts it.
set(CPACK_SET_DESTDIR ON)
include(CPack)
