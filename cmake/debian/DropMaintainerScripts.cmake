# SPDX-License-Identifier: MIT
# Run by cpack after it made the Debian packages (CPACK_POST_BUILD_SCRIPTS).
# cpack gives every package with a shared library below /usr/lib a postinst
# and a postrm that call ldconfig; the library package declares the ldconfig
# trigger instead (its control file triggers), as Debian's policy wants, so
# the two scripts are taken out and the package is built again from its
# unpacked tree, with the same files and control data otherwise.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb -R ${package} ${tree} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb -R ${package} failed (${result})")
    endif()
    if(EXISTS ${tree}/DEBIAN/postinst OR EXISTS ${tree}/DEBIAN/postrm)
        file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
        execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${tree} ${package}
            OUTPUT_QUIET RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "dpkg-deb --build ${package} failed (${result})")
        endif()
    endif()
    file(REMOVE_RECURSE ${tree})
endforeach()
