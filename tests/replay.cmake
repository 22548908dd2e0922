# Replays: a recorded battle plays back headless to the same summary and the same event log, and
# the same seed and input give byte-identical logs while another seed gives another. The recording
# comes from the window under xvfb-run where both are there, else from bowblade-sim's headless
# stage run, which records through the same recorder; the test says which.
if(TARGET bowblade-sim)
  set(_window "")
  if(TARGET bowblade)
    set(_window $<TARGET_FILE:bowblade>)
  endif()
  add_test(NAME replay_round_trip
           COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:bowblade-sim> "-DWINDOW=${_window}"
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/replay -P ${CMAKE_CURRENT_SOURCE_DIR}/sim/run_replay.cmake)
  # (under the asan preset the GL driver's own allocations would fail the window at exit; they are not ours)
  set_tests_properties(replay_round_trip PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;LSAN_OPTIONS=detect_leaks=0" TIMEOUT 300)
endif()

# The campaign: a short one writes its tables and charts; without gnuplot it still writes the
# tables and says the charts were skipped.
if(TARGET bowblade-sim)
  add_test(NAME sim_campaign
           COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:bowblade-sim> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/campaign
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/sim/run_campaign.cmake)
  set_tests_properties(sim_campaign PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 300)
endif()
