# The tests of the Qt window and the program, included by tests/CMakeLists.txt where BUILD_QT is
# on. The behaviour's tests run here too, on the real window.
add_executable(window_tests
  ${CMAKE_CURRENT_LIST_DIR}/window_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/allocation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eventstream_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/accessibility_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboardpointer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picturepaint_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/capture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scale_test.cpp
  ${BEHAVIOUR_TEST_SOURCES}
)
target_include_directories(window_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(window_tests PRIVATE qtwindow testsupport Qt6::Test GTest::gtest)
# The event stream is an entry of its own, so that it runs beside the other window tests.
add_test(NAME window_tests COMMAND window_tests --gtest_filter=-EventStream.*)
add_test(NAME event_stream COMMAND window_tests --gtest_filter=EventStream.*)
set_tests_properties(window_tests event_stream PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
# The window at fractional device pixel ratios, where whole blocks keep every line evenly thick.
foreach(scale 1.25 1.5 1.75)
  add_test(NAME window_tests_scale${scale} COMMAND window_tests --gtest_filter=ScaleTest.*)
  set_tests_properties(window_tests_scale${scale} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale}")
endforeach()

# The real executable under its own X server, clicked and screenshot as a user would see it; a
# cross build's, here and under Weston, runs through its emulator.
add_test(NAME e2e_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:uniform-bsplines>)
# Once more with every pixel of the program's drawn as two by two on the screen, and at 1.5,
# where each is one screen pixel and the panel grows by half.
add_test(NAME e2e_test_scale2
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:uniform-bsplines>)
add_test(NAME e2e_test_scale1.5
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/e2e_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(e2e_test PROPERTIES TIMEOUT ${SCRIPT_TEST_TIMEOUT} ENVIRONMENT QT_SCALE_FACTOR=1)
set_tests_properties(e2e_test_scale2 PROPERTIES TIMEOUT ${SCRIPT_TEST_TIMEOUT} ENVIRONMENT QT_SCALE_FACTOR=2)
set_tests_properties(e2e_test_scale1.5 PROPERTIES TIMEOUT ${SCRIPT_TEST_TIMEOUT} ENVIRONMENT QT_SCALE_FACTOR=1.5)

# The keyboard alone on the real executable, against the pictures of the mouse's session.
add_test(NAME keyboard_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/keyboard_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(keyboard_test PROPERTIES TIMEOUT ${SCRIPT_TEST_TIMEOUT} ENVIRONMENT QT_SCALE_FACTOR=1)

# The H key with no sound device: the status message, and the program going on.
add_test(NAME sound_e2e_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/sound_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(sound_e2e_test PROPERTIES TIMEOUT ${SCRIPT_TEST_TIMEOUT} ENVIRONMENT QT_SCALE_FACTOR=1)

# The real executable read through AT-SPI, as a screen reader reads it, driven by real keys.
add_test(NAME atspi_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/qt/atspi_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(atspi_test PROPERTIES TIMEOUT ${SCRIPT_TEST_TIMEOUT})

# The caret after the editor's write and the presses off the drawing area, through XTest, as the
# Windows program meets them too (wine_agree_test).
add_test(NAME agree_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/agree_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(agree_test PROPERTIES TIMEOUT ${SCRIPT_TEST_TIMEOUT} ENVIRONMENT QT_SCALE_FACTOR=1)

# The real executable under a headless Weston: native on Wayland alone, on X where X is set too.
add_test(NAME wayland_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/wayland_test.sh ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(wayland_test PROPERTIES TIMEOUT ${SCRIPT_TEST_TIMEOUT})

# make install and make package, into temporary folders.
add_test(NAME install_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/install/install_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
set_tests_properties(install_test PROPERTIES TIMEOUT ${SCRIPT_TEST_TIMEOUT})
