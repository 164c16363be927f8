# Cross-building the Windows DLLs with Debian's MinGW-w64 toolchain (POSIX
# threads), against its own Win32 headers and import libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GRIDLARK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GRIDLARK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRIDLARK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${GRIDLARK_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${GRIDLARK_MINGW_TRIPLE}-gcc-ar-posix)
set(CMAKE_RANLIB ${GRIDLARK_MINGW_TRIPLE}-gcc-ranlib-posix)

# The cross-built dependencies (scripts/windows puts them in this prefix)
# come before the toolchain's own folder.
set(CMAKE_FIND_ROOT_PATH ${GRIDLARK_WINDOWS_DEPS} /usr/${GRIDLARK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives only: a DLL of ours may need no DLL that Windows lacks.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GRIDLARK_WINDOWS_DEPS)
