# Run by cpack after it made the Debian package (CPACK_POST_BUILD_SCRIPTS, with
# CPACK_PACKAGE_FILES set): does to it what Debian's own package tools do and CPack does not.
#  - CPack calls ldconfig from postinst and postrm for any library below /usr/lib. The engine
#    library is private to the player, found by its run path, so no cache has to know it: the
#    scripts are left out.
#  - The compiler's notes (.comment) are stripped from the programs, as dh_strip does.
# The package is rebuilt from its unpacked tree with the same control data otherwise.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

foreach(package ${CPACK_PACKAGE_FILES})
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${package}.tree)
    file(REMOVE_RECURSE ${tree})
    run(dpkg-deb --raw-extract ${package} ${tree})
    file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)

    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
    list(SORT files)
    set(sums "")
    foreach(file ${files})
        if(IS_SYMLINK ${tree}/${file})
            continue()
        endif()
        file(READ ${tree}/${file} magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
            run(strip --remove-section=.comment --remove-section=.note ${tree}/${file})
        endif()
        file(MD5 ${tree}/${file} sum)
        string(APPEND sums "${sum}  ${file}\n")
    endforeach()
    file(WRITE ${tree}/DEBIAN/md5sums "${sums}")

    run(dpkg-deb --root-owner-group --build ${tree} ${package})
    file(REMOVE_RECURSE ${tree})
endforeach()
