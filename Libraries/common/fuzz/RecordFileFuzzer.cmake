# The record-file fuzz target, built with clang's libFuzzer and ASan when
# clang++-14 is installed, and run for a bounded time as a test. It compiles
# only the sources it needs, straight into the build tree.
find_program(PIXORY_CLANGXX14 clang++-14)
if(PIXORY_BUILD_TESTS AND PIXORY_CLANGXX14)
  set(fuzz_root ${CMAKE_SOURCE_DIR}/Libraries)
  set(fuzz_sources
    ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/RecordFileFuzzer.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/recordfile/CMappedRecordFile.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/recordfile/CRecordFile.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/recordfile/RecordFileLayout.cpp
    ${fuzz_root}/platform/FileTime.cpp)
  set(fuzz_headers
    ${CMAKE_CURRENT_SOURCE_DIR}/recordfile/CMappedRecordFile.h
    ${CMAKE_CURRENT_SOURCE_DIR}/recordfile/CRecordFile.h
    ${CMAKE_CURRENT_SOURCE_DIR}/recordfile/RecordFileLayout.h
    ${fuzz_root}/platform/FileTime.h
    ${fuzz_root}/platform/WinTypes.h)
  set(fuzzer ${CMAKE_BINARY_DIR}/tests/record_file_fuzzer)
  add_custom_command(
    OUTPUT ${fuzzer}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests
    COMMAND ${PIXORY_CLANGXX14} -std=c++20 -g -O1 -fno-omit-frame-pointer
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${fuzz_root} ${fuzz_sources} -o ${fuzzer}
    DEPENDS ${fuzz_sources} ${fuzz_headers}
    COMMENT "Building the record-file fuzz target with clang++-14"
    VERBATIM)
  add_custom_target(record_file_fuzzer ALL DEPENDS ${fuzzer})
  set(fuzz_corpus ${CMAKE_BINARY_DIR}/fuzz/record_file_corpus)
  add_test(NAME RecordFileFuzz
    COMMAND sh -c "mkdir -p \"$1\" && exec \"$0\" -max_total_time=20 -timeout=10 -rss_limit_mb=2048 -max_len=65536 \"$1\" \"$2\""
            ${fuzzer} ${fuzz_corpus} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/record_file_seeds)
  set_tests_properties(RecordFileFuzz PROPERTIES TIMEOUT 120)
endif()
