# A short soak in every make test (make soak plays a thousand battles under the sanitizers): four
# chains of two seeded battles each, the first of them two snowman stages, 20 game seconds a battle.
# (monster_soak itself is made further down in CMakeLists.txt.)
add_test(NAME monster_soak_short COMMAND monster_soak --first 0 --count 4 --seconds 20)
set_tests_properties(monster_soak_short PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" TIMEOUT 300)
