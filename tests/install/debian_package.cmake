# The Debian package, made and checked, then installed and its player run, one step a run:
#   cmake -DSTEP=build -DCPACK=<cpack> -DBUILD_DIR=<build> -DOUT=<folder> -P debian_package.cmake
#   cmake -DSTEP=install -DOUT=<folder> -DPLAYER_TEST=<program> -P debian_package.cmake
# The install step installs into a root of its own (in_isolated_root.sh) and runs PLAYER_TEST
# there: the machine's packages and /usr stay as they were, whatever Wavelark it has installed.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/run_command.cmake)

function(package_file out)
    file(GLOB found ${OUT}/wavelark_*.deb)
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "expected one package in ${OUT}, found: ${found}")
    endif()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

if(STEP STREQUAL "build")
    file(REMOVE_RECURSE ${OUT})
    run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT})
    package_file(package)

    execute_process(COMMAND lintian --pedantic --display-info --fail-on error,warning,info,pedantic
                            ${package}
                    RESULT_VARIABLE result OUTPUT_VARIABLE tags ERROR_VARIABLE complaints)
    message(STATUS "lintian:\n${tags}")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lintian finds errors (${result}):\n${tags}${complaints}")
    endif()

    execute_process(COMMAND dpkg-deb -c ${package} OUTPUT_VARIABLE contents)
    foreach(expected bin/wavelark share/applications/wavelark.desktop
                     share/metainfo/org.wavelark.wavelark.metainfo.xml
                     share/man/man1/wavelark.1.gz share/doc/wavelark/copyright
                     share/doc/wavelark/changelog.gz)
        if(NOT contents MATCHES " \\./usr/${expected}\n")
            message(FATAL_ERROR "the package lacks /usr/${expected}:\n${contents}")
        endif()
    endforeach()
    execute_process(COMMAND dpkg-deb -f ${package} Depends OUTPUT_VARIABLE depends)
    foreach(expected libmpv2 libqt6widgets6 fonts-liberation2)
        if(NOT depends MATCHES "(^|, )${expected}( |,|\n)")
            message(FATAL_ERROR "the package does not depend on ${expected}: ${depends}")
        endif()
    endforeach()
    execute_process(COMMAND dpkg-deb -f ${package} Recommends OUTPUT_VARIABLE recommends)
    if(NOT recommends MATCHES "(^|, )pavucontrol( |,|\n)")
        message(FATAL_ERROR "the package does not recommend pavucontrol: ${recommends}")
    endif()
    # The engine library is private to the player: no library cache has to be told of it.
    execute_process(COMMAND dpkg-deb -I ${package} OUTPUT_VARIABLE control)
    if(control MATCHES " (postinst|postrm) ")
        message(FATAL_ERROR "the package has maintainer scripts:\n${control}")
    endif()

    # dpkg and lintian take the version from the control file alone; the changelog must follow.
    execute_process(COMMAND dpkg-deb -f ${package} Version OUTPUT_VARIABLE version
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND dpkg-deb --fsys-tarfile ${package}
                    COMMAND tar -xO ./usr/share/doc/wavelark/changelog.gz
                    COMMAND gzip -dc OUTPUT_VARIABLE changelog)
    if(NOT changelog MATCHES "^wavelark \\(([^)]*)\\)" OR NOT CMAKE_MATCH_1 STREQUAL version)
        message(FATAL_ERROR "the changelog's latest entry is not for version ${version}")
    endif()

elseif(STEP STREQUAL "install")
    execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT uid EQUAL 0)
        message(STATUS "SKIPPED: a private mount namespace needs root (the CI test command runs "
                       "as root)")
        return()
    endif()
    package_file(package)
    set(scratch ${OUT}/isolated-root)
    file(REMOVE_RECURSE ${scratch})
    file(MAKE_DIRECTORY ${scratch})
    execute_process(COMMAND dpkg -l OUTPUT_VARIABLE before)
    execute_process(COMMAND unshare --mount --propagation private
                            sh ${CMAKE_CURRENT_LIST_DIR}/in_isolated_root.sh ${scratch} ${package}
                            ${PLAYER_TEST}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    message(STATUS "in the isolated root:\n${output}")
    execute_process(COMMAND dpkg -l OUTPUT_VARIABLE after)
    file(REMOVE_RECURSE ${scratch})
    if(NOT before STREQUAL after)
        message(FATAL_ERROR "the machine's package list changed:\nbefore:\n${before}\nafter:\n${after}")
    endif()
    string(REGEX MATCHALL "\n" lines "${before}")
    list(LENGTH lines count)
    message(STATUS "the machine's package list is unchanged (dpkg -l, ${count} lines)")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "installing or running the package in the isolated root failed "
                            "(${result})")
    endif()

else()
    message(FATAL_ERROR "unknown STEP: ${STEP}")
endif()
