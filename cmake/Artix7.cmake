# Shared build helpers.

# Warnings are errors only in the presets that developers and CI use (ARTIX7_WERROR); a
# user's or packager's plain build must not fail on a new compiler's warning.
option(ARTIX7_WERROR "Treat compiler warnings as errors" OFF)
set(ARTIX7_WARNINGS -Wall -Wextra)
# GCC 12 reports overlapping copies inside its own std::string code when optimising (GCC bug
# 105329): text built with "literal" + string or resized strings trips it at -O3 without any
# fault in the code. Its other warnings stay on.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ARTIX7_WARNINGS -Wno-restrict)
endif()
if(ARTIX7_WERROR)
  list(APPEND ARTIX7_WARNINGS -Werror)
endif()

# artix7_subsystem(NAME DEPS dep...) builds every .cpp of the current folder into the
# static library artix7_<NAME>; a folder without sources becomes an interface library.
function(artix7_subsystem NAME)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(artix7_${NAME} STATIC ${sources})
    target_compile_options(artix7_${NAME} PRIVATE ${ARTIX7_WARNINGS})
    target_include_directories(artix7_${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(artix7_${NAME} PUBLIC ${ARG_DEPS})
  else()
    add_library(artix7_${NAME} INTERFACE)
    target_include_directories(artix7_${NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(artix7_${NAME} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# artix7_host_program(TARGET) for a program that embeds the simulated host (quillhost, the test
# programs, the benchmarks). It exports its dynamic symbols: the plug-in looks up the host's
# client entry point in it, and the host's module libraries its core services. The host's
# modules are found in the System folder beside the program, as a host keeps them.
function(artix7_host_program target)
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
  add_dependencies(${target} artix7_host_modules)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    set(dir ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  endif()
  if(NOT dir STREQUAL ARTIX7_BIN_DIR AND NOT EXISTS ${dir}/System)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${ARTIX7_HOST_SYSTEM_DIR} ${dir}/System SYMBOLIC)
  endif()
endfunction()
