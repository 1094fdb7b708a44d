# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows programs, cross-built with Debian's mingw-w64 (make windows): 64-bit, the
# POSIX threads model (std::thread and std::mutex), everything linked in statically so the
# .exe needs nothing but Windows' own DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(NOCTILA_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NOCTILA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NOCTILA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${NOCTILA_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${NOCTILA_MINGW_TRIPLE})
# Programs (the art tool's output, makensis) are the build machine's; headers and libraries
# only the target's, so nothing of Linux is linked by mistake.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# No link time in the programs' headers: the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
# A player's build carries no symbols (a third of the size).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
# Windows 7's API and up: GetTickCount64, FileAllocationInfo, GetFinalPathNameByHandleW.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE
                        WIN32_LEAN_AND_MEAN NOMINMAX)
