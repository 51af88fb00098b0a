# Cross-compiles for 64-bit Windows with Debian's mingw-w64 compilers (the
# posix thread model, whose C++ runtime has std::thread and std::mutex).
# QUELVORA_WINDOWS_PREFIX is the folder the libraries were built into
# (pkg/windows/build-libraries.sh); libraries, headers, CMake packages and
# pkg-config modules are looked for there and nowhere else.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUELVORA_WINDOWS_PREFIX)
if(NOT QUELVORA_WINDOWS_PREFIX)
  message(FATAL_ERROR "Set QUELVORA_WINDOWS_PREFIX to the folder the Windows libraries are built into")
endif()

set(CMAKE_FIND_ROOT_PATH ${QUELVORA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config, reading only the prefix's modules.
set(ENV{PKG_CONFIG_LIBDIR} ${QUELVORA_WINDOWS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
