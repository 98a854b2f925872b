# The Debian package (cpack -G DEB in the build folder). The libraries the program links are
# found by dpkg-shlibdeps; what it only loads at run time is declared by hand: Qt's MySQL driver,
# the platform plugins that open a window, and Qt's Brazilian Portuguese texts (the standard
# buttons' "Sim", "Não"), which the program loads from Qt's translations folder; and the fonts
# the printed listings are drawn in (Courier New's metric twin, where Courier New is missing).
# The mail program's launcher is only recommended: without it the listing says so.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME importacaldrin)
set(CPACK_PACKAGE_VENDOR "ImportaCaldrin")
# The team that answers for the package, at an address that reaches it.
set(CPACK_PACKAGE_CONTACT "Equipe ImportaCaldrin <equipe@importacaldrin.com.br>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Moves a shop's data from its Firebird point of sale into MySQL/MariaDB")
# One string with its own line breaks, each line under 80 columns: a CMake list here would reach
# the package as lines that begin with ";". An empty line becomes the " ." of a new paragraph.
set(CPACK_PACKAGE_DESCRIPTION "\
One window that imports products, clients, suppliers, sections and payment
plans from the Firebird 3 database of the Zelvan point of sale (called Caldrin
in some captions) into the MySQL/MariaDB database of the Mirova management
system, then compares prices and stock between the two. Its interface is in
Brazilian Portuguese.

It needs no database server on the machine it runs on, only network access to
the two servers. Users, passwords, ports and timeouts come from
~/.config/ImportaCaldrin/ImportaCaldrin.ini or the environment: see
ImportaCaldrin(1) (in Brazilian Portuguese under a pt_BR locale) and
/usr/share/doc/importacaldrin/examples. ImportaCaldrin run does the same
without a window, from the command line or a script.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins (>= 6.4), qt6-translations-l10n (>= 6.4), fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
