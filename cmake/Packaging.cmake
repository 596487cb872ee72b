# Installation rules and the Debian package made from them (`cpack -G DEB` in the build folder):
# the program in its own folder /usr/lib/sodam-ledger with the command /usr/bin/sodam-ledger
# linked to it, the desktop entry, the icon at the hicolor sizes and the AppStream metadata.
# Installed, the program folder holds no Data/, so the data lives in the user's own folder.

# Installing (and so cpack) packs what is built, without building every test first; the
# package test packs the program the test build made.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(SODAM_APP_ID kr.co.sodamsoft.SodamLedger)
set(SODAM_LINUX_DIR ${CMAKE_SOURCE_DIR}/resources/linux)
set(SODAM_PROGRAM_DIR lib/sodam-ledger)

install(TARGETS sodam-ledger RUNTIME DESTINATION ${SODAM_PROGRAM_DIR})

# A relative link, so the unpacked package also runs from a scratch root.
get_target_property(SODAM_PROGRAM_NAME sodam-ledger OUTPUT_NAME)
if(NOT SODAM_PROGRAM_NAME)
    set(SODAM_PROGRAM_NAME sodam-ledger)
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ../${SODAM_PROGRAM_DIR}/${SODAM_PROGRAM_NAME}
    ${CMAKE_BINARY_DIR}/packaging/sodam-ledger SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/sodam-ledger DESTINATION bin)

install(FILES ${SODAM_LINUX_DIR}/${SODAM_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${SODAM_LINUX_DIR}/${SODAM_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${SODAM_LINUX_DIR}/hicolor DESTINATION share/icons)

set(CPACK_PACKAGE_NAME sodam-ledger)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Sodamsoft")
set(SODAM_PACKAGE_CONTACT "Sodamsoft <sodam-ledger@sodamsoft.co.kr>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${SODAM_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Korean household account book (소담장부)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A family records each day's income and spending against a two-level category tree;\n\
every entry says whether the money moved through the cash purse, a bank account or a\n\
credit card, and the balances stay right as entries are posted, changed and deleted.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (Qt, libcurl, Crypto++, SQLite, ...) are found by
# dpkg-shlibdeps. Named besides: what it loads by name (the Korean fonts, Qt's Korean button
# texts), and the libraries of the charts, printing and zip archives, which the program may not
# link yet while no window uses them; those by the packages that hold them on this machine.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(SODAM_PACKAGE_DEPENDS fonts-nanum fonts-nanum-coding qt6-translations-l10n)
get_target_property(SODAM_CHARTS_LIB Qt6::Charts LOCATION)
get_target_property(SODAM_PRINT_LIB Qt6::PrintSupport LOCATION)
foreach(lib IN ITEMS ${SODAM_CHARTS_LIB} ${SODAM_PRINT_LIB} ${LIBZIP_LINK_LIBRARIES})
    file(REAL_PATH ${lib} lib_file)
    execute_process(COMMAND dpkg-query -S ${lib_file} OUTPUT_VARIABLE owner
        RESULT_VARIABLE owner_rc ERROR_QUIET)
    if(owner_rc EQUAL 0 AND owner MATCHES "^([^:, ]+)")
        list(APPEND SODAM_PACKAGE_DEPENDS ${CMAKE_MATCH_1})
    endif()
endforeach()
list(JOIN SODAM_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
