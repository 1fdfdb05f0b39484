# SPDX-License-Identifier: MIT
# Run by cpack -G DEB on the files installed for the package, before it is
# made (CPACK_PRE_BUILD_SCRIPTS): a game lives in /usr/games, its program
# carries no compiler notes (.comment, .note) that nothing reads, and the
# package has a Debian changelog and what Debian's checker is to pass over.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(RENAME ${usr}/bin ${usr}/games)
execute_process(COMMAND ${CPACK_KESTRUNE_STRIP} --remove-section=.comment --remove-section=.note
                        ${usr}/games/kestrune
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${CPACK_KESTRUNE_CHANGELOG} ${usr}/share/doc/kestrune/changelog.Debian.gz)
file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
file(COPY_FILE ${CPACK_KESTRUNE_LINTIAN_OVERRIDES} ${usr}/share/lintian/overrides/kestrune)
