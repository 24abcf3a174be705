# Adds every immediate child folder of ROOT that holds a CMakeLists.txt.
function(sorvinta_add_child_directories root)
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${root}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        get_filename_component(name "${child}" NAME)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt"
           AND NOT name STREQUAL "support" AND NOT name STREQUAL "platform")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()

# Every name given to LIBS below is a target of this build or an imported library, never
# wrapped in $<TARGET_NAME_IF_EXISTS:...> or left out behind if(TARGET ...): a target that was
# renamed or lost must fail the build, not quietly drop a link or a whole suite. Names of ours
# (no "::") are checked once every folder has been read, since a target may be named before
# its folder defines it; the linker would otherwise meet them only as -lname.
function(sorvinta_note_links consumer)
    foreach(name IN LISTS ARGN)
        if(NOT name MATCHES "::")
            set_property(GLOBAL APPEND PROPERTY SORVINTA_LINKS "${consumer}|${name}")
        endif()
    endforeach()
endfunction()

function(sorvinta_check_links)
    get_property(links GLOBAL PROPERTY SORVINTA_LINKS)
    foreach(link IN LISTS links)
        string(REPLACE "|" ";" pair "${link}")
        list(GET pair 0 consumer)
        list(GET pair 1 name)
        if(NOT TARGET "${name}")
            message(FATAL_ERROR "${consumer} links ${name}, which is no target of this build")
        endif()
    endforeach()
endfunction()
cmake_language(DEFER CALL sorvinta_check_links)

# sorvinta_library(NAME name SOURCES ... LIBS ...): one static library.
function(sorvinta_library)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_include_directories(${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LIBS})
    sorvinta_note_links(${ARG_NAME} ${ARG_LIBS})
endfunction()

# sorvinta_test(NAME name SOURCES ... LIBS ... [LOCK resource]): a GoogleTest binary whose main()
# creates a QApplication, run under the offscreen platform. Tests find their fixtures through
# SORVINTA_TEST_DATA and may write into SORVINTA_TEST_TMP. Tests that share a LOCK never run at
# the same time, even under ctest -j (a machine-wide resource such as cups-pdf's spool folder).
function(sorvinta_test)
    cmake_parse_arguments(ARG "" "NAME;LOCK" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${ARG_NAME} PRIVATE sorvinta_test_support ${ARG_LIBS})
    sorvinta_note_links(${ARG_NAME} sorvinta_test_support ${ARG_LIBS})
    target_compile_definitions(${ARG_NAME} PRIVATE
        SORVINTA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
        SORVINTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set(lock "")
    if(ARG_LOCK)
        set(lock RESOURCE_LOCK ${ARG_LOCK})
    endif()
    # The lock stands before ENVIRONMENT: discovery writes a list value as separate words, so a
    # property after it would be read as part of it.
    gtest_discover_tests(${ARG_NAME}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${lock} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# A folder's sources are the files it holds, so that several people can add files to one
# subsystem without touching a list. With Ninja, moc is not run again for a header that joins
# an existing target (its rule only watches the files it read last time), so a new window class
# would miss its meta-object code in an incremental build. When the folder's list of files
# changes, the target's moc stamp is dropped, and moc runs.
function(sorvinta_folder_sources out target)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
         "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    set(listing_file "${CMAKE_CURRENT_BINARY_DIR}/${target}-sources.txt")
    set(previous "")
    if(EXISTS "${listing_file}")
        file(READ "${listing_file}" previous)
    endif()
    if(NOT previous STREQUAL "${sources}")
        file(WRITE "${listing_file}" "${sources}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# sorvinta_glob_library(NAME name LIBS ...): a library of every .cpp, .h and .qrc in the
# current folder. A folder without sources is an error, not a missing target.
function(sorvinta_glob_library)
    cmake_parse_arguments(ARG "" "NAME" "LIBS" ${ARGN})
    sorvinta_folder_sources(sources ${ARG_NAME})
    sorvinta_library(NAME ${ARG_NAME} SOURCES ${sources} LIBS ${ARG_LIBS})
endfunction()

# sorvinta_glob_test(NAME name LIBS ... [LOCK resource]): one test binary of every *Test.cpp (and
# helper .cpp/.h) in the current folder.
function(sorvinta_glob_test)
    cmake_parse_arguments(ARG "" "NAME;LOCK" "LIBS" ${ARGN})
    sorvinta_folder_sources(sources ${ARG_NAME})
    sorvinta_test(NAME ${ARG_NAME} SOURCES ${sources} LIBS ${ARG_LIBS} LOCK ${ARG_LOCK})
endfunction()

# sorvinta_glob_executable(NAME name LIBS ...): a program (the application, a build tool, a
# benchmark, a fuzz target) of every .cpp and .h in the current folder.
function(sorvinta_glob_executable)
    cmake_parse_arguments(ARG "" "NAME" "LIBS" ${ARGN})
    sorvinta_folder_sources(sources ${ARG_NAME})
    add_executable(${ARG_NAME} ${sources})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
    sorvinta_note_links(${ARG_NAME} ${ARG_LIBS})
endfunction()
