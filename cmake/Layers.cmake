# Each layer of the program is a library that sees its own headers and those of the layers it
# links, and nothing above them. Instead of the project root, a layer's include path holds one
# folder of the build tree with a link to the layer's own source folder, at the path includes
# name it by: build/include/icimport/import -> import/. "import/importrun.h" is then found from
# the imports and from whatever links them, and not found from the runs below them.
function(ic_layer target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# A file built with a layer's include path that includes `header`, as a test: with `builds` TRUE
# the file must build, otherwise it must fail for want of the header. The tests build in this
# build tree, one at a time.
function(ic_layer_probe target header builds)
  string(MAKE_C_IDENTIFIER "${target}_${header}" name)
  set(source ${CMAKE_BINARY_DIR}/layerprobes/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  add_library(probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  set_target_properties(probe_${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(probe_${name} PRIVATE ${target})
  add_test(NAME layers.${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target probe_${name})
  # The compiler's own words, whatever the regional settings the tests run under.
  set_tests_properties(layers.${name} PROPERTIES RESOURCE_LOCK build_tree
                       ENVIRONMENT "LC_ALL=C;LANGUAGE=")
  if(NOT builds)
    set_tests_properties(layers.${name} PROPERTIES
        PASS_REGULAR_EXPRESSION "${header}: No such file or directory")
  endif()
endfunction()
