# The window's smoke test: the "Test" scene rendered under xvfb-run (Mesa llvmpipe), then its
# screenshot checked region by region. Skipped, and saying so, where xvfb-run is missing.
if(TARGET bowblade)
  add_executable(window_smoke_check ${CMAKE_CURRENT_LIST_DIR}/platform/smoke/window_smoke_check.cc)
  target_include_directories(window_smoke_check PRIVATE ${CMAKE_SOURCE_DIR} /usr/include/stb)
  add_test(NAME window_smoke
           COMMAND window_smoke_check --run $<TARGET_FILE:bowblade> --out ${CMAKE_CURRENT_BINARY_DIR}/window_smoke.png)
  # (under the asan preset the GL driver's own allocations would fail the run at exit; they are not ours)
  set_tests_properties(window_smoke PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=detect_leaks=0"
    SKIP_RETURN_CODE 77
    TIMEOUT 180)
endif()
