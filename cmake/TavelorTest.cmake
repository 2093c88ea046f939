# tavelor_add_test(NAME SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...] [TIMEOUT s])
# Builds a GoogleTest program (its main creates a QApplication) and registers it
# with CTest, run through tests/isolated.sh so that every test has its own
# temporary HOME, XDG folders, configuration and an offscreen display.
function(tavelor_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tavelor_test_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/isolated.sh $<TARGET_FILE:${name}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "TAVELOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};TAVELOR_BINARY_DIR=${CMAKE_BINARY_DIR};${T_ENV}")
endfunction()
