# bowblade-sim --stage: a short seeded run prints its one JSON line and exits 0; a stage or an
# option that is not there exits 2 and says why.
if(TARGET bowblade-sim)
  add_test(NAME sim_stage_run
           COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:bowblade-sim> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sim_stage
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/sim/run_sim_stage.cmake)
  set_tests_properties(sim_stage_run PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 120)
endif()
