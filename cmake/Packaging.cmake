# The Debian package (cpack -G DEB in the build folder). The libraries the program links are
# found by dpkg-shlibdeps; what it only loads at run time is declared by hand: Qt's MySQL driver,
# the platform plugins that open a window, and Qt's Brazilian Portuguese texts (the standard
# buttons' "Sim", "Não"), which the program loads from Qt's translations folder; and the fonts
# the printed listings are drawn in (Courier New's metric twin, where Courier New is missing).
# The mail program's launcher is only recommended: without it the listing says so.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME importacaldrin)
set(CPACK_PACKAGE_VENDOR "ImportaCaldrin")
set(CPACK_PACKAGE_CONTACT "ImportaCaldrin <importacaldrin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Moves a shop's data from a Firebird point-of-sale database into a MySQL database")
set(CPACK_PACKAGE_DESCRIPTION
    "One window that imports products, clients, suppliers, sections and payment plans from the\n"
    "Firebird 3 database of a point-of-sale system into the MySQL/MariaDB database of a\n"
    "management system. Its interface is in Brazilian Portuguese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins (>= 6.4), qt6-translations-l10n (>= 6.4), fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
