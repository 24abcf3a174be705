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

# sorvinta_library(NAME name SOURCES ... LIBS ...): one static library of src/.
function(sorvinta_library)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_include_directories(${ARG_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LIBS})
endfunction()

# sorvinta_test(NAME name SOURCES ... LIBS ...): a GoogleTest binary whose main() creates a
# QApplication, run under the offscreen platform. Tests find their fixtures through
# SORVINTA_TEST_DATA and may write into SORVINTA_TEST_TMP.
function(sorvinta_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    set_target_properties(${ARG_NAME} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_link_libraries(${ARG_NAME} PRIVATE sorvinta_test_main ${ARG_LIBS})
    target_compile_definitions(${ARG_NAME} PRIVATE
        SORVINTA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
        SORVINTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${ARG_NAME}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# sorvinta_glob_library(NAME name LIBS ...): a library of every .cpp and .h in the current
# folder, so that several people can add files to one subsystem without touching its list.
# Nothing is built until the folder has a source. LIBS may name targets that are defined
# only in some builds; wrap such names in $<TARGET_NAME_IF_EXISTS:...>.
# The sources of the current folder, for the two functions below. With Ninja, moc is not run
# again for a header that joins an existing target (its rule only watches the files it read
# last time), so a new window class would miss its meta-object code in an incremental build.
# When the folder's list of files changes, the target's moc stamp is dropped, and moc runs.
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

function(sorvinta_glob_library)
    cmake_parse_arguments(ARG "" "NAME" "LIBS" ${ARGN})
    sorvinta_folder_sources(sources ${ARG_NAME})
    if(sources)
        sorvinta_library(NAME ${ARG_NAME} SOURCES ${sources} LIBS ${ARG_LIBS})
    endif()
endfunction()

# sorvinta_glob_test(NAME name LIBS ...): one test binary of every *Test.cpp (and helper .cpp/.h)
# in the current folder.
function(sorvinta_glob_test)
    cmake_parse_arguments(ARG "" "NAME" "LIBS" ${ARGN})
    sorvinta_folder_sources(sources ${ARG_NAME})
    if(sources)
        sorvinta_test(NAME ${ARG_NAME} SOURCES ${sources} LIBS ${ARG_LIBS})
    endif()
endfunction()
