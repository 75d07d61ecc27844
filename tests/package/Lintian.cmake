# SPDX-License-Identifier: MIT
# Runs lintian on every Debian package in a folder: it must report no error
# and no warning (tags overridden in a package, with their reason there, are
# not reported).
#   cmake -DLINTIAN=lintian -DPACKAGES=dir -DCOUNT=n -P Lintian.cmake
foreach(var LINTIAN PACKAGES COUNT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "Lintian.cmake needs -D${var}=...")
    endif()
endforeach()
file(GLOB debs "${PACKAGES}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL COUNT)
    message(FATAL_ERROR "${PACKAGES} holds ${count} .deb files, not ${COUNT}")
endif()
foreach(deb IN LISTS debs)
    execute_process(COMMAND ${LINTIAN} --fail-on error,warning --no-tag-display-limit ${deb}
        OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE result)
    get_filename_component(name "${deb}" NAME)
    if(NOT result EQUAL 0 OR "${stdout}" MATCHES "(^|\n)[EW]: ")
        message(FATAL_ERROR "lintian on ${name} (${result}):\n${stdout}${stderr}")
    endif()
    message(STATUS "lintian on ${name}: no error, no warning\n${stdout}")
endforeach()
