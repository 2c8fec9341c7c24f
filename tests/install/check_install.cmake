# Run as: cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder to install into> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

function(expect_file path)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endfunction()

expect_file(bin/wavelark)
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${PREFIX}/bin/wavelark
     RESOLVED_DEPENDENCIES_VAR found UNRESOLVED_DEPENDENCIES_VAR missing)
if(missing)
    message(FATAL_ERROR "the installed program lacks libraries: ${missing}")
endif()

set(entry ${PREFIX}/share/applications/wavelark.desktop)
expect_file(share/applications/wavelark.desktop)
execute_process(COMMAND desktop-file-validate ${entry} RESULT_VARIABLE result
                OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
if(NOT result EQUAL 0 OR NOT complaints STREQUAL "")
    message(FATAL_ERROR "the desktop entry is not valid: ${complaints}")
endif()
file(READ ${entry} text)
# %F: a file manager opens files and folders with the player, several at once.
foreach(expected "Type=Application" "Name=Wavelark" "Exec=wavelark %F" "Icon=wavelark")
    if(NOT text MATCHES "\n${expected}\n")
        message(FATAL_ERROR "the desktop entry lacks ${expected}")
    endif()
endforeach()
if(NOT text MATCHES "\nCategories=([^\n]*\;)?AudioVideo\;")
    message(FATAL_ERROR "the desktop entry is not in the AudioVideo category")
endif()

# Software centres find the player by its AppStream entry, which names the desktop entry.
set(metainfo share/metainfo/org.wavelark.wavelark.metainfo.xml)
expect_file(${metainfo})
execute_process(COMMAND appstreamcli validate --no-net --pedantic ${PREFIX}/${metainfo}
                RESULT_VARIABLE result OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
if(NOT result EQUAL 0 OR complaints MATCHES "\n[EWIP]: ")
    message(FATAL_ERROR "the AppStream entry is not valid: ${complaints}")
endif()
file(READ ${PREFIX}/${metainfo} text)
if(NOT text MATCHES "<launchable type=\"desktop-id\">wavelark.desktop</launchable>")
    message(FATAL_ERROR "the AppStream entry does not launch wavelark.desktop")
endif()

# The manual page formats without a warning from man or groff.
set(manual share/man/man1/wavelark.1.gz)
expect_file(${manual})
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
                        man --warnings -E UTF-8 -l ${PREFIX}/${manual}
                RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE complaints)
if(NOT result EQUAL 0 OR NOT complaints STREQUAL "")
    message(FATAL_ERROR "the manual page does not format cleanly: ${complaints}")
endif()
foreach(section NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT)
    if(NOT page MATCHES "\n${section}\n")
        message(FATAL_ERROR "the manual page lacks the section ${section}")
    endif()
endforeach()

# A PNG's width and height stand in its header at bytes 16 to 23.
foreach(size 16 24 32 48 64 128 256)
    set(icon share/icons/hicolor/${size}x${size}/apps/wavelark.png)
    expect_file(${icon})
    file(READ ${PREFIX}/${icon} header LIMIT 8 OFFSET 16 HEX)
    string(SUBSTRING ${header} 0 8 widthHex)
    string(SUBSTRING ${header} 8 8 heightHex)
    math(EXPR width "0x${widthHex}")
    math(EXPR height "0x${heightHex}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${icon} is ${width} x ${height}")
    endif()
    # Bit depth and colour type follow: 8 bits of red, green, blue and alpha (type 6), not the
    # tray's picture of 16 indexed colours.
    file(READ ${PREFIX}/${icon} form LIMIT 2 OFFSET 24 HEX)
    if(NOT form STREQUAL "0806")
        message(FATAL_ERROR "${icon} is not in full colour (depth and colour type ${form})")
    endif()
endforeach()

# As a package's triggers do, the install refreshed the desktop's caches: the player is offered
# for its media types, and its icon is found.
set(mime_cache ${PREFIX}/share/applications/mimeinfo.cache)
expect_file(share/applications/mimeinfo.cache)
file(READ ${mime_cache} offers)
foreach(type audio/mpeg video/x-msvideo)
    if(NOT offers MATCHES "\n${type}=([^\n]*\;)?wavelark\.desktop\;")
        message(FATAL_ERROR "the MIME cache does not offer the player for ${type}:\n${offers}")
    endif()
endforeach()
expect_file(share/icons/hicolor/icon-theme.cache)
