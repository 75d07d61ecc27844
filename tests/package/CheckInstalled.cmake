# SPDX-License-Identifier: MIT
# Every one of FILES (relative paths, separated by ";" or "|") is installed
# in PREFIX: for the tool, where the system's shell, man and bash-completion
# look for them; for hosts and readers, where GNUInstallDirs puts them.
#
# cmake -DPREFIX=install-prefix -DFILES=bin/rulelib|... -P CheckInstalled.cmake
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file IN LISTS FILES)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "${file} is not installed in ${PREFIX}")
    endif()
endforeach()
