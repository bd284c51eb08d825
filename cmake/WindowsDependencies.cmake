# The libraries of the Windows cross-builds. Debian packages pugixml, libzip and CLI11 for
# Linux only, so they are compiled here from Debian's own sources, fetched into a cache folder
# outside the repository by scripts/fetch-windows-sources.sh; CLI11 is header-only and its
# Debian headers serve as they are. zlib comes from Debian's libz-mingw-w64-dev. The targets
# keep the names the Linux build finds (pugixml::pugixml, PkgConfig::LIBZIP, CLI11::CLI11).

set(ARTIX7_WINDOWS_SOURCES "$ENV{HOME}/.cache/device_artix7/windows-sources" CACHE PATH
    "folder with Debian's sources of pugixml and libzip (scripts/fetch-windows-sources.sh)")
if(DEFINED ENV{ARTIX7_WINDOWS_SOURCES})
  set(ARTIX7_WINDOWS_SOURCES "$ENV{ARTIX7_WINDOWS_SOURCES}" CACHE PATH "" FORCE)
endif()

function(artix7_windows_source package out)
  file(GLOB found LIST_DIRECTORIES true "${ARTIX7_WINDOWS_SOURCES}/${package}-*")
  list(FILTER found EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
  if(NOT found)
    message(FATAL_ERROR "No source of ${package} in ${ARTIX7_WINDOWS_SOURCES}: run scripts/fetch-windows-sources.sh")
  endif()
  list(GET found 0 folder)
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# pugixml: its one source file.
artix7_windows_source(pugixml pugixml_dir)
add_library(artix7_pugixml STATIC ${pugixml_dir}/src/pugixml.cpp)
target_include_directories(artix7_pugixml SYSTEM PUBLIC ${pugixml_dir}/src)
add_library(pugixml::pugixml ALIAS artix7_pugixml)

# libzip: its own CMake build, the library alone, deflate only.
artix7_windows_source(libzip libzip_dir)
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
foreach(feature COMMONCRYPTO GNUTLS MBEDTLS OPENSSL WINDOWS_CRYPTO BZIP2 LZMA ZSTD)
  set(ENABLE_${feature} OFF CACHE BOOL "" FORCE)
endforeach()
foreach(part TOOLS REGRESS EXAMPLES DOC)
  set(BUILD_${part} OFF CACHE BOOL "" FORCE)
endforeach()
set(LIBZIP_DO_INSTALL OFF CACHE BOOL "" FORCE)
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)  # its option() then keeps this value
set(CMAKE_POLICY_DEFAULT_CMP0063 NEW)  # and its targets the visibility settings
set(BUILD_SHARED_LIBS OFF)
add_subdirectory(${libzip_dir} ${CMAKE_BINARY_DIR}/_deps/libzip EXCLUDE_FROM_ALL SYSTEM)
add_library(PkgConfig::LIBZIP ALIAS zip)

# CLI11: header-only; only its own folder of Debian's headers goes on the include path.
set(cli11_dir ${CMAKE_BINARY_DIR}/_deps/cli11/include)
if(NOT EXISTS ${cli11_dir}/CLI)
  file(MAKE_DIRECTORY ${cli11_dir})
  file(CREATE_LINK /usr/include/CLI ${cli11_dir}/CLI SYMBOLIC)
endif()
add_library(artix7_cli11 INTERFACE)
target_include_directories(artix7_cli11 SYSTEM INTERFACE ${cli11_dir})
add_library(CLI11::CLI11 ALIAS artix7_cli11)
