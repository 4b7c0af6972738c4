# Compiles a resource script into a standard .res container:
#   pixory_compile_resources(<target> <script.rc> <output.res> [INCLUDES dirs...])
# The script is run through the C preprocessor first (#include, #define),
# with Libraries/ on the include path so that "framework/res/rcdefs.h" is
# found; llvm-rc then writes the container. <target> is a custom target that
# produces <output.res>.
find_program(PIXORY_LLVM_RC NAMES llvm-rc-14 llvm-rc REQUIRED)
find_program(PIXORY_CPP NAMES cpp REQUIRED)

function(pixory_compile_resources target script output)
  cmake_parse_arguments(ARG "" "" "INCLUDES;DEPENDS" ${ARGN})
  get_filename_component(script_dir ${script} DIRECTORY)
  set(includes -I${CMAKE_SOURCE_DIR}/Libraries -I${script_dir})
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes -I${dir})
  endforeach()
  get_filename_component(output_dir ${output} DIRECTORY)
  get_filename_component(output_name ${output} NAME)
  set(preprocessed ${CMAKE_CURRENT_BINARY_DIR}/${output_name}.preprocessed.rc)
  # llvm-rc reads any argument that starts with "/" as an option ("/check/..."
  # is "/C heck/..."), so the input is named relative to the working directory.
  file(RELATIVE_PATH preprocessed_from_script ${script_dir} ${preprocessed})
  # Everything the script may include or embed counts as an input.
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${script_dir}/*)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${PIXORY_CPP} -P -x c -undef -DRC_INVOKED ${includes} ${script} -o ${preprocessed}
    # llvm-rc resolves files named in the script from its working directory.
    COMMAND ${CMAKE_COMMAND} -E chdir ${script_dir} ${PIXORY_LLVM_RC} /no-preprocess /C 65001 /L 0x409 /FO ${output} ${preprocessed_from_script}
    DEPENDS ${script} ${inputs} ${CMAKE_SOURCE_DIR}/Libraries/framework/res/rcdefs.h ${ARG_DEPENDS}
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
