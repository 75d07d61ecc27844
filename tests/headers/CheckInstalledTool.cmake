# The tool, its manual page and its bash completion script are installed
# where the system's shell, man and bash-completion look for them.
#
# cmake -DPREFIX=install-prefix -P CheckInstalledTool.cmake
foreach(file bin/rulelib share/man/man1/rulelib.1 share/bash-completion/completions/rulelib)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "${file} is not installed in ${PREFIX}")
    endif()
endforeach()
