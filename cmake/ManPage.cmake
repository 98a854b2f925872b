# The manual pages, made at build time from the program's help (cmake/manpage.sh), so that they
# list every option and variable the program itself lists: the Brazilian Portuguese page from what
# the program prints for --help (its catalogue is always installed), found by man under a pt_BR
# locale; and the English page, for every other locale, from the same help in the texts' own
# language, printed by a small build-time program that installs no catalogue.
add_executable(ic_helptext ${PROJECT_SOURCE_DIR}/data/doc/helptext.cpp)
target_link_libraries(ic_helptext PRIVATE icapp)

set(IC_MANPAGE ${CMAKE_BINARY_DIR}/app/ImportaCaldrin.1.gz)
set(IC_MANPAGE_PT_BR ${CMAKE_BINARY_DIR}/app/pt_BR/ImportaCaldrin.1.gz)
add_custom_command(
    OUTPUT ${IC_MANPAGE}
    COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/manpage.sh en $<TARGET_FILE:ImportaCaldrin>
            ${IC_MANPAGE} $<TARGET_FILE:ic_helptext>
    DEPENDS ImportaCaldrin ic_helptext ${PROJECT_SOURCE_DIR}/cmake/manpage.sh
    COMMENT "Writing the English manual page from the program's help"
    VERBATIM)
add_custom_command(
    OUTPUT ${IC_MANPAGE_PT_BR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/app/pt_BR
    COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/manpage.sh pt_BR $<TARGET_FILE:ImportaCaldrin>
            ${IC_MANPAGE_PT_BR}
    DEPENDS ImportaCaldrin ${PROJECT_SOURCE_DIR}/cmake/manpage.sh
    COMMENT "Writing the Brazilian Portuguese manual page from ImportaCaldrin --help"
    VERBATIM)
add_custom_target(manpage ALL DEPENDS ${IC_MANPAGE} ${IC_MANPAGE_PT_BR})
install(FILES ${IC_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${IC_MANPAGE_PT_BR} DESTINATION ${CMAKE_INSTALL_MANDIR}/pt_BR/man1)
