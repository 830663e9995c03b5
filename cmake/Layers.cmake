# A layer is a static library built from one source folder. Its sources find headers only
# through include roots: its own and those of the layers it links. Each root holds one
# symbolic link named as the folder is included ("engine/core", "gameplay"), so a file that
# includes a header of a layer above its own does not compile.
#
#   orbitguard_layer(<target> FOLDER <dir> INCLUDE_AS <name> [LAYERS <lower layers>...]
#                    [PUBLIC_LIBS <libs>...] [PRIVATE_LIBS <libs>...] [EXCLUDE <regex>...])
function(orbitguard_layer target)
  cmake_parse_arguments(L "" "FOLDER;INCLUDE_AS" "LAYERS;PUBLIC_LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  get_filename_component(link_parent ${root}/${L_INCLUDE_AS} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${L_FOLDER} ${root}/${L_INCLUDE_AS} SYMBOLIC)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${L_FOLDER}/*.cpp)
  foreach(pattern IN LISTS L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${pattern})
  endforeach()
  if(NOT sources)
    # Headers only: the layer is its include root and what it links.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${L_LAYERS} ${L_PUBLIC_LIBS} orbitguard_options)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${L_LAYERS} ${L_PUBLIC_LIBS} orbitguard_options PRIVATE ${L_PRIVATE_LIBS})
endfunction()

# A test that compiles one include from inside a layer and passes only when the compiler
# cannot find it: the proof that the layer cannot see what lies above it.
function(orbitguard_layer_probe name)
  cmake_parse_arguments(P "" "LAYER;HEADER" "" ${ARGN})
  set(probe_source ${PROJECT_BINARY_DIR}/layer_probes/${name}.cpp)
  file(WRITE ${probe_source} "#include \"${P_HEADER}\"\n")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${probe_source})
  target_link_libraries(${name} PRIVATE ${P_LAYER})
  add_test(NAME LayerProbe.${name} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
  string(REPLACE "." "\\." header_pattern "${P_HEADER}")
  set_tests_properties(LayerProbe.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${header_pattern}: No such file"
                       RUN_SERIAL TRUE)
endfunction()
