# libFuzzer targets need clang, while the tree builds with GCC: a fuzz target
# compiles the few sources it needs with clang++-14 straight into the build
# tree, and a CTest test runs it for a bounded time on its seed corpus.
# Skipped when clang++-14 is not installed or tests are off.
#
#   pixory_fuzz_target(<name> SOURCES <files...> SEEDS <folder>
#                      [SECONDS <n>] [OPTIONS <libFuzzer flags...>]
#                      [INCLUDES <folders...>] [LIBS <libraries...>]
#                      [COMPILE_FLAGS <flags...>] [LINK_FLAGS <flags...>])
#
# Paths are relative to Libraries/. The fuzzer is built outside CMake's
# targets, so what a system library needs is named here: INCLUDES are further
# include folders (absolute); LIBS are libraries linked by name ("jpeg" links
# -ljpeg); COMPILE_FLAGS and LINK_FLAGS pass what pkg-config reports.

find_program(PIXORY_CLANGXX14 clang++-14)

function(pixory_fuzz_target name)
  cmake_parse_arguments(ARG "" "SEEDS;SECONDS" "SOURCES;OPTIONS;INCLUDES;LIBS;COMPILE_FLAGS;LINK_FLAGS" ${ARGN})
  if(NOT PIXORY_BUILD_TESTS OR NOT PIXORY_CLANGXX14)
    return()
  endif()
  if(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  set(root ${CMAKE_SOURCE_DIR}/Libraries)
  list(TRANSFORM ARG_SOURCES PREPEND ${root}/)
  set(fuzzer ${CMAKE_BINARY_DIR}/tests/${name})
  list(TRANSFORM ARG_INCLUDES PREPEND -I)
  list(TRANSFORM ARG_LIBS PREPEND -l)
  add_custom_command(
    OUTPUT ${fuzzer}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests
    COMMAND ${PIXORY_CLANGXX14} -std=c++20 -g -O1 -fno-omit-frame-pointer
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -MD -MF ${fuzzer}.d -I${root} ${ARG_INCLUDES} ${ARG_COMPILE_FLAGS} ${ARG_SOURCES} ${ARG_LIBS}
            ${ARG_LINK_FLAGS} -o ${fuzzer}
    DEPENDS ${ARG_SOURCES}
    DEPFILE ${fuzzer}.d
    COMMENT "Building the fuzz target ${name} with clang++-14"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${fuzzer})
  # New inputs go to the build tree; the seeds are only read.
  set(corpus ${CMAKE_BINARY_DIR}/fuzz/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
           COMMAND ${fuzzer} -max_total_time=${ARG_SECONDS} -rss_limit_mb=2048 ${ARG_OPTIONS}
                   ${corpus} ${root}/${ARG_SEEDS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120)
endfunction()
