# Shared part of the mingw-w64 toolchain files: compilers, the search roots, and a C++ runtime
# linked in statically so that every program and library needs only the system's own DLLs.
set(CMAKE_C_COMPILER ${ARTIX7_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ARTIX7_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ARTIX7_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ARTIX7_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -s")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -s")

