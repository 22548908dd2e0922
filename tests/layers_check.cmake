# The layer rules over the source tree, and over a small tree that breaks each of them.
add_test(NAME layers_check COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_layers.cmake)
add_test(NAME layers_check_catches_breaks
         COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_SOURCE_DIR}/layers/bad -P ${CMAKE_CURRENT_SOURCE_DIR}/layers/check_layers.cmake)
set_tests_properties(layers_check_catches_breaks PROPERTIES
  PASS_REGULAR_EXPRESSION "engine/core/Knows.h: #include \"game/data/PlayerSystem.h\".*game/battle/Draws.cpp: #include \"SDL.h\".*game/data/Reaches.h: #include \"game/screens/MainPanel.h\": game/data sits below game/screens")
