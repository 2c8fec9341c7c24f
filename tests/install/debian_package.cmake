# The Debian package, made, installed and removed again on this machine, one step a run:
#   cmake -DSTEP=build -DCPACK=<cpack> -DBUILD_DIR=<build> -DOUT=<folder> -P debian_package.cmake
#   cmake -DSTEP=install -DOUT=<folder> -DMARK=<file> -P debian_package.cmake
#   cmake -DSTEP=remove -DMARK=<file> -P debian_package.cmake
# The install step changes the machine, so it only runs as root and only where no other Wavelark
# is installed; it leaves the file MARK (outside OUT, which the build step empties), and the
# remove step removes only a package so marked.
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${result}):\n${output}")
    endif()
endfunction()

function(package_file out)
    file(GLOB found ${OUT}/wavelark_*.deb)
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "expected one package in ${OUT}, found: ${found}")
    endif()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(installed_status out)
    execute_process(COMMAND dpkg-query -W -f=\${Status} wavelark OUTPUT_VARIABLE status
                    ERROR_QUIET)
    set(${out} "${status}" PARENT_SCOPE)
endfunction()

function(purge)
    run(dpkg --purge wavelark)
    installed_status(status)
    if(status MATCHES " installed$" OR EXISTS /usr/bin/wavelark)
        message(FATAL_ERROR "wavelark is still installed after its removal: ${status}")
    endif()
    file(REMOVE ${MARK})
endfunction()

if(STEP STREQUAL "build")
    file(REMOVE_RECURSE ${OUT})
    run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT})
    package_file(package)

    execute_process(COMMAND lintian --fail-on error --display-info ${package}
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
        message(STATUS "SKIPPED: installing the package needs root (the CI test command runs as root)")
        return()
    endif()
    if(EXISTS ${MARK})
        # A run that was cut short left its package installed.
        purge()
    endif()
    installed_status(status)
    if((NOT status STREQUAL "" AND NOT status MATCHES "not-installed$") OR EXISTS /usr/bin/wavelark)
        message(STATUS "SKIPPED: a Wavelark is installed on this machine already: it is left alone")
        return()
    endif()
    package_file(package)
    # Marked first: a half-done install is removed again too.
    file(TOUCH ${MARK})
    run(dpkg -i ${package})
    installed_status(status)
    if(NOT status STREQUAL "install ok installed" OR NOT EXISTS /usr/bin/wavelark)
        message(FATAL_ERROR "the package did not install: ${status}")
    endif()

elseif(STEP STREQUAL "remove")
    if(EXISTS ${MARK})
        purge()
    endif()

else()
    message(FATAL_ERROR "unknown STEP: ${STEP}")
endif()
