# SPDX-License-Identifier: GPL-3.0-or-later
# The icons the art tool paints: hicolor PNGs with alpha for the desktop, the browser page's
# 512-pixel and maskable ones, the window's own icon as C++ source that the SDL host compiles
# in (src/host/sdl/sdl_icon.cpp), and Windows' noctila.ico, which the Windows programs carry
# (packaging/windows/).
set(NOCTILA_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(NOCTILA_ICON_SIZES 48 64 128 256)
set(NOCTILA_ICON_OUTPUTS "${NOCTILA_ICON_DIR}/window_icon.inc" "${NOCTILA_ICON_DIR}/noctila.ico")
foreach(size ${NOCTILA_ICON_SIZES})
    list(APPEND NOCTILA_ICON_OUTPUTS "${NOCTILA_ICON_DIR}/noctila_${size}.png")
endforeach()
# The browser page's (not installed on the desktop).
list(APPEND NOCTILA_ICON_OUTPUTS "${NOCTILA_ICON_DIR}/web_512.png"
     "${NOCTILA_ICON_DIR}/web_maskable_512.png")
set(NOCTILA_ICON_DIR "${NOCTILA_ICON_DIR}" PARENT_SCOPE)
set(NOCTILA_ICON_SIZES "${NOCTILA_ICON_SIZES}" PARENT_SCOPE)
set(NOCTILA_ICON_OUTPUTS "${NOCTILA_ICON_OUTPUTS}" PARENT_SCOPE)
