# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix thread model, since the
# programs use std::thread). Used for Zorvan itself and for the libraries built for it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries, headers and packages from the mingw-w64 root and the prefixes named in
# CMAKE_PREFIX_PATH; programs (moc, rcc, ...) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and helper programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The libraries built for Windows by scripts/windows-deps.sh (Qt, GeographicLib,
# GoogleTest), in the prefix it names: searched like the mingw-w64 root; Qt's tools (moc,
# uic, rcc) are the host's, of the same version.
if(DEFINED ENV{ZORVAN_WINDOWS_PREFIX})
  list(APPEND CMAKE_FIND_ROOT_PATH $ENV{ZORVAN_WINDOWS_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} $ENV{ZORVAN_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
