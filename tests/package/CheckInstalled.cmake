# SPDX-License-Identifier: MIT
# Every one of FILES (relative paths, separated by ";" or "|") is installed
# in PREFIX: for the tool, where the system's shell, man and bash-completion
# look for them; for hosts and readers, where GNUInstallDirs puts them.
#
# With LICENCES, the tree also carries LICENSE and the licences of what its
# binaries compile in, in DOCDIR (CheckLicences.cmake).
#
# cmake -DPREFIX=install-prefix -DFILES=bin/rulelib|...
#       [-DLICENSE=LICENSE -DDOCDIR=dir -DLICENCES=...] -P CheckInstalled.cmake
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file IN LISTS FILES)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "${file} is not installed in ${PREFIX}")
    endif()
endforeach()
if(DEFINED LICENCES)
    include(${CMAKE_CURRENT_LIST_DIR}/CheckLicences.cmake)
    qv_check_licences(${PREFIX} ${DOCDIR} ${LICENSE} "${LICENCES}")
endif()
