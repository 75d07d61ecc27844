# SPDX-License-Identifier: MIT
# Compiler warnings and source-text settings for the project's own targets.
function(qv_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
        if(QVRULELIB_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow
            -Wnon-virtual-dtor -Woverloaded-virtual
            -finput-charset=UTF-8 -fexec-charset=UTF-8)
        if(QVRULELIB_WERROR)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    endif()
endfunction()
