# SPDX-License-Identifier: GPL-3.0-or-later
# noctila-hoja for Windows (make windows): the text, DOS and JSON sheets; no PDF, as cairo
# and pango are no mingw-w64 packages of Debian's (pdf_windows.cpp says so for --pdf).
# Its sources are the native build's but those that draw with cairo.
file(GLOB HOJA_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
list(REMOVE_ITEM HOJA_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/pdf.cpp ${CMAKE_CURRENT_SOURCE_DIR}/sheet_page.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/sheet_draw.cpp ${CMAKE_CURRENT_SOURCE_DIR}/windows_posix.cpp)
# nlohmann-json is one folder of headers: seen through a folder of its own, never through
# the build machine's /usr/include.
find_path(NOCTILA_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH REQUIRED)
set(json_dir ${CMAKE_CURRENT_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_dir})
file(CREATE_LINK ${NOCTILA_JSON_INCLUDE}/nlohmann ${json_dir}/nlohmann SYMBOLIC)

add_library(noctila_hoja STATIC ${HOJA_SOURCES} windows_posix.cpp)
target_link_libraries(noctila_hoja PUBLIC noctila_common noctila_texts noctila_system_interface
                      noctila_model noctila_formats noctila_hershey)
target_include_directories(noctila_hoja SYSTEM PRIVATE ${json_dir})
target_compile_definitions(noctila_hoja PRIVATE NOCTILA_HOJA_VERSION="${PROJECT_VERSION}")
# The few POSIX names the command line uses that Windows' C library lacks.
set_source_files_properties(${HOJA_SOURCES} PROPERTIES COMPILE_OPTIONS
    "-include;${CMAKE_CURRENT_SOURCE_DIR}/windows_posix.h")
noctila_fence_off_host_headers(noctila_hoja)

add_executable(noctila-hoja main.cpp)
target_link_libraries(noctila-hoja PRIVATE noctila_hoja noctila_system_windows)
noctila_fence_off_host_headers(noctila-hoja)
