# The manual page, made at build time from what the program prints for --help and --version
# (cmake/manpage.sh), so that it lists every option and variable the program itself lists.
set(IC_MANPAGE ${CMAKE_BINARY_DIR}/app/ImportaCaldrin.1.gz)
add_custom_command(
    OUTPUT ${IC_MANPAGE}
    COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/manpage.sh $<TARGET_FILE:ImportaCaldrin> ${IC_MANPAGE}
    DEPENDS ImportaCaldrin ${PROJECT_SOURCE_DIR}/cmake/manpage.sh
    COMMENT "Writing the manual page from ImportaCaldrin --help"
    VERBATIM)
add_custom_target(manpage ALL DEPENDS ${IC_MANPAGE})
install(FILES ${IC_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
