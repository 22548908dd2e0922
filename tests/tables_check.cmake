# bowblade-tables over the game's own tables (silent, exit 0) and over broken copies of them.
if(TARGET bowblade-tables)
  set(_run ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:bowblade-tables> -DTABLES=${CMAKE_SOURCE_DIR}/assets/Json
           -DFIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/game/data/fixtures/Json)
  set(_script ${CMAKE_CURRENT_SOURCE_DIR}/tables/run_tables_tool.cmake)
  add_test(NAME tables_check COMMAND ${_run} -DMODE=clean -P ${_script})
  add_test(NAME tables_check_broken_rule
           COMMAND ${_run} -DMODE=rule -DWORK=${CMAKE_CURRENT_BINARY_DIR}/tables_broken_rule -P ${_script})
  add_test(NAME tables_check_broken_json
           COMMAND ${_run} -DMODE=json -DWORK=${CMAKE_CURRENT_BINARY_DIR}/tables_broken_json -P ${_script})
  add_test(NAME tables_check_number_overflow
           COMMAND ${_run} -DMODE=overflow -DWORK=${CMAKE_CURRENT_BINARY_DIR}/tables_number_overflow -P ${_script})
  add_test(NAME tables_query COMMAND ${_run} -DMODE=query -P ${_script})
endif()
