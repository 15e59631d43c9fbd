# Shared build helpers.

# Warnings fail our CI and test command (QV_WERROR=ON there); a user's build of
# any type only reports them, since a newer or older compiler warns differently.
set(QV_WARNINGS -Wall -Wextra)
if(QV_WERROR)
  list(APPEND QV_WARNINGS -Werror)
  # g++ 12 at -O2/-O3 reports string concatenations with a literal as
  # overlapping copies (GCC bug 105329); it stays a warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND QV_WARNINGS -Wno-error=restrict)
  endif()
endif()
if(QV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QV_TSAN)
  if(QV_SANITIZE)
    message(FATAL_ERROR "QV_TSAN and QV_SANITIZE exclude each other")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

function(qv_warnings target)
  target_compile_options(${target} PRIVATE ${QV_WARNINGS})
endfunction()

# qv_add_test(NAME name LABEL unit|gui|e2e|tool SOURCES ... [LIBS ...] [WORKING_DIRECTORY dir] [TIMEOUT s]
#             [SANITIZE])
# One GoogleTest executable, registered as one CTest test carrying the label.
# A sanitizer build holds the unit tests and the suites marked SANITIZE; a
# ThreadSanitizer build the unit and end-to-end suites.
function(qv_add_test)
  cmake_parse_arguments(T "SANITIZE" "NAME;LABEL;WORKING_DIRECTORY;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(QV_SANITIZE AND NOT T_LABEL STREQUAL "unit" AND NOT T_SANITIZE)
    return()
  endif()
  if(QV_TSAN AND NOT T_LABEL MATCHES "^(unit|e2e)$")
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  qv_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} qv_testsupport GTest::gtest GTest::gtest_main Threads::Threads)
  if(NOT T_WORKING_DIRECTORY)
    set(T_WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${T_WORKING_DIRECTORY})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QV_BIN_DIR=${CMAKE_BINARY_DIR}/bin;QV_SOURCE_DIR=${CMAKE_SOURCE_DIR};QT_QPA_PLATFORM=offscreen;${T_ENV}")
endfunction()
