# The Windows program under Wine, in its own Xvfb: the whole session against the Linux program's
# pictures. Included where the emulator is Wine.
add_test(NAME wine_desktop COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/wine-desktop.sh ${WINE64} ${CMAKE_BINARY_DIR}/wine)
set_tests_properties(wine_desktop PROPERTIES FIXTURES_SETUP wine_desktop FIXTURES_REQUIRED wine)

set(wine_program env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
  "WINEDLLOVERRIDES=mscoree,mshtml=\;winemenubuilder.exe=d" ${WINE64})
# Then the drawing again at 125, 150 and 200 %, and the panel against its pictures as Wine draws it.
add_test(NAME wine_scenario_test
  COMMAND env "SCENARIO_DPIS=120 144 192" SCENARIO_PANEL=${CMAKE_CURRENT_SOURCE_DIR}/data/win32 E2E_TIME_LIMIT=270
    bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/scenario_test.sh ${wine_program} $<TARGET_FILE:uniform-bsplines>)
# One Windows desktop session at a time, with no other test beside it: they share the prefix's
# Wine server, and beside the golden pixels' tests Wine was late to show the window.
set_tests_properties(wine_scenario_test PROPERTIES FIXTURES_REQUIRED "wine;wine_desktop" RESOURCE_LOCK wine_desktop
  RUN_SERIAL ON TIMEOUT ${SCRIPT_TEST_TIMEOUT})

# The keyboard alone, against the same pictures.
add_test(NAME wine_keyboard_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/keyboard_test.sh ${wine_program} $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(wine_keyboard_test PROPERTIES FIXTURES_REQUIRED "wine;wine_desktop" RESOURCE_LOCK wine_desktop
  RUN_SERIAL ON TIMEOUT ${SCRIPT_TEST_TIMEOUT})

# The H key where Wine has no sound driver: the status message, and the program going on.
add_test(NAME wine_sound_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/sound_test.sh env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
    "WINEDLLOVERRIDES=mscoree,mshtml=\;winemenubuilder.exe=d\;winealsa.drv,winepulse.drv,wineoss.drv=d" ${WINE64}
    $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(wine_sound_test PROPERTIES FIXTURES_REQUIRED "wine;wine_desktop" RESOURCE_LOCK wine_desktop
  RUN_SERIAL ON TIMEOUT ${SCRIPT_TEST_TIMEOUT})

# Every control reached and clicked at 288 dpi on a 1920 x 1080 screen, where the designed window is
# taller than the screen.
add_test(NAME wine_reach_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win32/reach_test.sh ${WINE64} ${CMAKE_BINARY_DIR}/wine
    $<TARGET_FILE:windowprobe> $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(wine_reach_test PROPERTIES FIXTURES_REQUIRED "wine;wine_desktop" RESOURCE_LOCK wine_desktop
  RUN_SERIAL ON TIMEOUT ${SCRIPT_TEST_TIMEOUT})

# The caret after the editor's write and the presses off the drawing area, as in the Linux program
# (agree_test).
add_test(NAME wine_agree_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/agree_test.sh ${wine_program} $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(wine_agree_test PROPERTIES FIXTURES_REQUIRED "wine;wine_desktop" RESOURCE_LOCK wine_desktop
  RUN_SERIAL ON TIMEOUT ${SCRIPT_TEST_TIMEOUT})

# The setup program installed silently for the current user and for all users, started from its
# shortcut and uninstalled again while it runs.
add_test(NAME wine_setup_test
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/windows_setup_test.sh ${WINE64} ${CMAKE_BINARY_DIR}/wine
    ${WINDOWS_SETUP} ${PROJECT_VERSION})
set_tests_properties(wine_setup_test PROPERTIES FIXTURES_REQUIRED "wine;wine_desktop;windows_package"
  RESOURCE_LOCK wine_desktop RUN_SERIAL ON TIMEOUT ${SCRIPT_TEST_TIMEOUT})
# The setup program is built by the test run, as the build of "make test-windows" makes none.
add_test(NAME windows_package COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target package-windows)
set_tests_properties(windows_package PROPERTIES FIXTURES_SETUP windows_package)

# The panel's text at 96, 120, 144, 192 and 288 dpi: the window's font, measured by a program that
# holds the window.
add_executable(captionink win32/captionink.cpp)
target_link_libraries(captionink PRIVATE win32window)
target_link_options(captionink PRIVATE -municode)
add_test(NAME wine_panelfont_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win32/panelfont_test.sh ${WINE64} ${CMAKE_BINARY_DIR}/wine
    $<TARGET_FILE:captionink>)
set_tests_properties(wine_panelfont_test PROPERTIES FIXTURES_REQUIRED "wine;wine_desktop"
  RESOURCE_LOCK wine_desktop RUN_SERIAL ON TIMEOUT ${SCRIPT_TEST_TIMEOUT})

# The program's file: its hardening, its imports and its manifest.
add_test(NAME windows_pe_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win32/pe_test.sh x86_64-w64-mingw32-objdump x86_64-w64-mingw32-nm
    x86_64-w64-mingw32-objcopy $<TARGET_FILE:uniform-bsplines>)

# The window from another process: its accessible names, its focus and its error box.
add_executable(windowprobe win32/windowprobe.cpp)
target_include_directories(windowprobe PRIVATE ${PROJECT_SOURCE_DIR}/editor)
target_compile_definitions(windowprobe PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN)
target_link_options(windowprobe PRIVATE -municode)
target_link_libraries(windowprobe PRIVATE oleacc oleaut32 ole32 uuid user32)
# The program's box texts and size for the lock-step test of the three windows (tests/e2e/lockstep.mjs).
add_executable(windowhand win32/windowhand.cpp)
target_include_directories(windowhand PRIVATE ${PROJECT_SOURCE_DIR}/editor)
target_compile_definitions(windowhand PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN)
target_link_libraries(windowhand PRIVATE user32)
add_test(NAME wine_probe_test
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win32/probe_test.sh ${wine_program} $<TARGET_FILE:windowprobe>
    $<TARGET_FILE:uniform-bsplines>)
set_tests_properties(wine_probe_test PROPERTIES FIXTURES_REQUIRED "wine;wine_desktop" RESOURCE_LOCK wine_desktop
  RUN_SERIAL ON TIMEOUT ${SCRIPT_TEST_TIMEOUT})
