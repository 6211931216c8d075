# Helpers that keep each library area and its tests self-describing.
#
# orvel_area(<name> [DEPS <area>...] [LIBS <target>...] [SUBDIRS <dir>...])
#   Builds the static archive orvel_<name> from every .cpp of the current
#   source folder and of the listed sub-folders (recursively). DEPS names other
#   areas, LIBS external targets. A sub-folder with a CMakeLists.txt of its own
#   is a separate area and is not listed here.
#
# orvel_test(<name> [LIBS <target>...] [LABEL <label>] [PARALLEL_CASES])
#   Builds the GoogleTest executable test_<name> from every .cpp below the
#   current folder and registers its cases with CTest. PARALLEL_CASES: its
#   cases write no file, so they may run at the same time.
#
# orvel_bench(<name> [LIBS <target>...])
#   Builds the Google Benchmark executable bench_<name> from <name>_bench.cpp.

function(orvel_area name)
    cmake_parse_arguments(A "" "" "DEPS;LIBS;SUBDIRS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(sub IN LISTS A_SUBDIRS)
        file(GLOB_RECURSE sub_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
        list(APPEND srcs ${sub_srcs})
    endforeach()
    if(NOT srcs)
        set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(orvel_${name} STATIC ${srcs})
    target_include_directories(orvel_${name}
        PUBLIC ${PROJECT_SOURCE_DIR}/include
        PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(orvel_${name} PUBLIC orvel_options)
    foreach(dep IN LISTS A_DEPS)
        target_link_libraries(orvel_${name} PUBLIC orvel_${dep})
    endforeach()
    if(A_LIBS)
        target_link_libraries(orvel_${name} PUBLIC ${A_LIBS})
    endif()
    # The areas depend on each other in cycles (models <-> engine); let the
    # linker see each archive of a cycle often enough to resolve them all.
    set_property(TARGET orvel_${name} PROPERTY LINK_INTERFACE_MULTIPLICITY 6)
    set_property(GLOBAL APPEND PROPERTY ORVEL_AREAS orvel_${name})
endfunction()

function(orvel_test name)
    cmake_parse_arguments(A "PARALLEL_CASES" "LABEL" "LIBS" ${ARGN})
    if(NOT A_LABEL)
        set(A_LABEL unit)
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(test_${name} ${srcs})
    target_link_libraries(test_${name} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(test_${name} PRIVATE
        ORVEL_DATA_DIR="${PROJECT_SOURCE_DIR}/data"
        ORVEL_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        ORVEL_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    # The cases of one executable share its build folder for the files they
    # write, so they run one after another unless they write none;
    # executables still run in parallel.
    if(A_PARALLEL_CASES)
        gtest_discover_tests(test_${name} PROPERTIES LABELS "${A_LABEL}" DISCOVERY_TIMEOUT 120)
    else()
        gtest_discover_tests(test_${name}
            PROPERTIES LABELS "${A_LABEL}" RESOURCE_LOCK test_${name}
            DISCOVERY_TIMEOUT 120)
    endif()
endfunction()

function(orvel_bench name)
    cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
    if(NOT TARGET benchmark::benchmark)
        return()
    endif()
    add_executable(bench_${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}_bench.cpp)
    target_link_libraries(bench_${name} PRIVATE ${A_LIBS} benchmark::benchmark_main)
    target_compile_definitions(bench_${name} PRIVATE ORVEL_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
endfunction()

# Adds every direct sub-folder of <dir> that holds a CMakeLists.txt.
function(orvel_add_subfolders dir)
    file(GLOB children LIST_DIRECTORIES true ${dir}/*)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
