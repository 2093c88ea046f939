# tavelor_add_test(NAME SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...] [TIMEOUT s] [X11])
# Builds a GoogleTest program (its main creates a QApplication) and registers it
# with CTest, run through tests/isolated.sh so that every test has its own
# temporary HOME, XDG folders, configuration and an offscreen display. With X11
# it runs on a virtual X server of its own instead (xvfb-run), where real key
# presses can be sent to its windows.
function(tavelor_add_test name)
  cmake_parse_arguments(T "X11" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tavelor_test_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  set(display "")
  if(T_X11)
    set(display xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp")
    list(APPEND T_ENV QT_QPA_PLATFORM=xcb)
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/isolated.sh ${display} $<TARGET_FILE:${name}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "TAVELOR_SOURCE_DIR=${CMAKE_SOURCE_DIR};TAVELOR_BINARY_DIR=${CMAKE_BINARY_DIR};${T_ENV}")
endfunction()
