# Helpers shared by every target of the project.

function(pf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra
    # GCC 12 at -O2 reports false overlaps inside std::string's operator+ (a known compiler bug).
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# A static library made of every .cpp below the given folders. New files are picked up on the next build.
function(pf_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  pf_warnings(${name})
endfunction()
