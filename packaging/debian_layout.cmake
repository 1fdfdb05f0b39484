# SPDX-License-Identifier: MIT
# Run by cpack -G DEB on the files installed for the package, before it is
# made (CPACK_PRE_BUILD_SCRIPTS): a game lives in /usr/games, and its
# program carries no compiler notes (.comment, .note) that nothing reads.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(RENAME ${usr}/bin ${usr}/games)
execute_process(COMMAND ${CPACK_KESTRUNE_STRIP} --remove-section=.comment --remove-section=.note
                        ${usr}/games/kestrune
                COMMAND_ERROR_IS_FATAL ANY)
