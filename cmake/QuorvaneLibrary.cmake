# quorvane_library(<target> FOLDER <folder> SOURCES ... [USES ...] [PRIVATE_USES ...])
#
# Builds one folder into one static library. Its headers are reached as
# "<folder>/name.h" through an include root that holds that folder alone, and
# that root reaches only the targets that link the library: a file that
# includes a header of a library its own library does not use does not build.
function(quorvane_library target)
  cmake_parse_arguments(L "" "FOLDER" "SOURCES;USES;PRIVATE_USES" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  quorvane_include_root(${target} ${L_FOLDER})
  target_link_libraries(${target} PUBLIC ${L_USES} PRIVATE ${L_PRIVATE_USES})
  quorvane_program_warnings(${target})
endfunction()

# Gives <target> and whatever links it the include root of <folder>.
function(quorvane_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
