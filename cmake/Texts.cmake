# SPDX-License-Identifier: GPL-3.0-or-later
# The program's texts: src/texts/LANGUAGE.txt, one catalogue a language, made into the tables
# of generated/texts/ at configure time (so every build, the fuzzers' and the Windows check
# included, finds them), and again whenever a catalogue changes. A catalogue that lacks a key,
# has a character cp437 lacks or changes a text's conversions stops the configure step.
set(NOCTILA_LANGUAGE "es" CACHE STRING
    "The language of the program's texts: the catalogue src/texts/NOCTILA_LANGUAGE.txt")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(NOCTILA_TEXTS_DIR "${PROJECT_SOURCE_DIR}/src/texts")
file(GLOB NOCTILA_CATALOGUES CONFIGURE_DEPENDS "${NOCTILA_TEXTS_DIR}/*.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NOCTILA_CATALOGUES}
             "${NOCTILA_TEXTS_DIR}/make_texts.py")
execute_process(
    COMMAND "${Python3_EXECUTABLE}" "${NOCTILA_TEXTS_DIR}/make_texts.py"
            --folder "${NOCTILA_TEXTS_DIR}" --language "${NOCTILA_LANGUAGE}"
            --version "${PROJECT_VERSION}"
            --version-short "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}"
            --out "${CMAKE_BINARY_DIR}/generated"
    RESULT_VARIABLE NOCTILA_TEXTS_RESULT)
if(NOT NOCTILA_TEXTS_RESULT EQUAL 0)
    message(FATAL_ERROR "The catalogues of src/texts/ are not right (see above)")
endif()
# The chosen language's table, compiled into noctila_texts; the made-up language's, for the
# test that finds a text the catalogue lacks; the texts as shell variables, for scripts.
set(NOCTILA_TEXT_TABLE "${CMAKE_BINARY_DIR}/generated/texts/text_table.cpp")
set(NOCTILA_PSEUDO_TEXT_TABLE "${CMAKE_BINARY_DIR}/generated/texts/pseudo_table.cpp")
set(NOCTILA_TEXTS_SHELL "${CMAKE_BINARY_DIR}/generated/texts/texts.sh")
