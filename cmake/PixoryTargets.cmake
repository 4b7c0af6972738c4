# One library target per folder: every .cpp below the folder belongs to it,
# except those under tests/ and fuzz/. New files need no edit of a CMake file.
#
#   pixory_library(<target> [SHARED] [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
#   pixory_tests(<target> [DEPS <targets...>])
#
# Include paths are rooted at Libraries/, so code includes "platform/Event.h",
# "common/threads/ThreadLib.h" and so on.

function(pixory_library target)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  # Relative paths, so that the folder the clone lives in cannot match.
  list(FILTER sources EXCLUDE REGEX "(^|/)(tests|fuzz|benchmarks)/")
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  if(ARG_SHARED)
    add_library(${target} SHARED ${sources})
  elseif(sources)
    add_library(${target} STATIC ${sources})
  else()
    add_library(${target} INTERFACE)
  endif()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/Libraries)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  else()
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/Libraries)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# All tests/*.cpp of the folder build into one executable; each GoogleTest
# case becomes a CTest test, discovered when the tests run (not at build time).
# Tests that check that numbers ignore the user's locale need a locale with a
# decimal comma. It is compiled into the build folder (no system change, no
# root) and found through LOCPATH, which the tests' main sets; without the locale sources those tests
# fall back to what they can check in the C locale.
set(PIXORY_TEST_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
find_program(PIXORY_LOCALEDEF localedef)
if(PIXORY_BUILD_TESTS AND PIXORY_LOCALEDEF AND EXISTS /usr/share/i18n/locales/de_DE)
  add_custom_command(
    OUTPUT ${PIXORY_TEST_LOCALE_DIR}/de_DE.UTF-8/LC_NUMERIC
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PIXORY_TEST_LOCALE_DIR}
    COMMAND ${PIXORY_LOCALEDEF} -c -i de_DE -f UTF-8 ${PIXORY_TEST_LOCALE_DIR}/de_DE.UTF-8
    COMMENT "Compiling the de_DE.UTF-8 locale for the tests"
    VERBATIM)
  add_custom_target(pixory_test_locales ALL DEPENDS ${PIXORY_TEST_LOCALE_DIR}/de_DE.UTF-8/LC_NUMERIC)
endif()

function(pixory_tests target)
  if(NOT PIXORY_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  # tests/modules/ holds the sources of test plug-ins (pixory_plugin TEST),
  # tests/tools/ those of test programs with their own main.
  list(FILTER sources EXCLUDE REGEX "/tests/(modules|tools)/")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} pixory_testing GTest::gmock GTest::gtest)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 300)
endfunction()
include(PixoryFuzz)

# A plug-in module: a shared object "<target>.zpm" (no "lib" prefix) in the
# program's PlugIns folder, exporting only what it marks with
# PIXORY_PLUGIN_EXPORT and binding its own symbols to itself (-Bsymbolic), so
# that two modules never resolve into each other. It links the program's
# shared libraries, found one folder up through its run path. A TEST module
# lands in PIXORY_TEST_PLUGIN_DIR instead, so that the program started from
# the build tree never scans modules that fail or crash on purpose; tests
# find any module through testing/BuiltModules.h. VERSION arguments go to
# the version stamp tool (cmake/tools/VersionStamp.cpp), whose version
# resource is added to the module as its ".zvk_version" section. A RESOURCES
# script is compiled like the program's (pixory_compile_resources) and its
# container added as the ".zvk_resources" section, which
# framework/res/ModuleResources reads; a module with resources links
# zvk_framework.
#
#   pixory_plugin(<target> [TEST] SOURCES <files...> [DEPS <targets...>] [RESOURCES <script.rc>]
#                 [VERSION FILEVERSION a.b.c.d TRANSLATION 0409 04e4 Name=Value...])
set(PIXORY_PLUGIN_DIR ${PIXORY_OUTPUT_DIR}/PlugIns)
set(PIXORY_TEST_PLUGIN_DIR ${CMAKE_BINARY_DIR}/tests/PlugIns)
function(pixory_plugin target)
  cmake_parse_arguments(ARG "TEST" "RESOURCES" "SOURCES;DEPS;VERSION" ${ARGN})
  set(folder ${PIXORY_PLUGIN_DIR})
  set(run_path "\$ORIGIN/..")
  if(ARG_TEST)
    set(folder ${PIXORY_TEST_PLUGIN_DIR})
    set(run_path ${PIXORY_OUTPUT_DIR})
    # A build tree from before test modules had their own folder still has
    # a copy in the program's.
    file(REMOVE ${PIXORY_PLUGIN_DIR}/${target}.zpm)
  endif()
  add_library(${target} MODULE ${ARG_SOURCES})
  if(ARG_VERSION)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.version)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND pixory_version_stamp ${stamp} ${ARG_VERSION}
      COMMAND ${CMAKE_OBJCOPY} --add-section .zvk_version=${stamp} $<TARGET_FILE:${target}>
      VERBATIM)
  endif()
  if(ARG_RESOURCES)
    set(container ${CMAKE_CURRENT_BINARY_DIR}/${target}.res)
    pixory_compile_resources(${target}_resources ${ARG_RESOURCES} ${container})
    add_dependencies(${target} ${target}_resources)
    # The section is added after linking, so a changed script relinks.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${container})
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --add-section .zvk_resources=${container} $<TARGET_FILE:${target}>
      VERBATIM)
    list(APPEND ARG_DEPS zvk_framework)
  endif()
  target_link_libraries(${target} PRIVATE zvk_common ${ARG_DEPS})
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic -Wl,--no-undefined)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".zpm"
    LIBRARY_OUTPUT_DIRECTORY ${folder}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "${run_path}"
    INSTALL_RPATH "\$ORIGIN/..")
endfunction()

# All benchmarks/*.cpp of the folder build into one Google Benchmark
# executable in <build>/benchmarks/. Built with the tree so that they never
# rot, but never registered with CTest: these machines are shared and noisy,
# so figures come only from scripts/benchmark.sh, as ratios.
#
#   pixory_benchmarks(<target> [DEPS <targets...>])
find_package(benchmark QUIET)
function(pixory_benchmarks target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/benchmarks/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()
