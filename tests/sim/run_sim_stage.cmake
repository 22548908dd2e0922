# Runs bowblade-sim's stage runs and checks what they print and return (see ../sim_stage.cmake).
# `stream` is the output the pattern must match: OUT (the JSON line) or ERR (what went wrong).
function(run expect_code stream expect_out)
  execute_process(COMMAND ${SIM} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL ${expect_code})
    message(FATAL_ERROR "bowblade-sim ${ARGN}: exit ${code}, wanted ${expect_code}\n${out}\n${err}")
  endif()
  if(stream STREQUAL "OUT")
    set(text "${out}")
  else()
    set(text "${err}")
  endif()
  if(NOT "${text}" MATCHES "${expect_out}")
    message(FATAL_ERROR "bowblade-sim ${ARGN}: output does not match '${expect_out}'\n${out}\n${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
# a new profile in a folder of its own, kept: the run leaves it as the game would
run(0 OUT "^{\"stage\":1,\"result\":\"timeout\",\"game_seconds\":30\\.000,\"wall_seconds\":[0-9.]+,\"waves\":[1-5],\"kills\":[0-9]+,\"hero_hp\":[0-9.]+,\"deaths\":0,\"damage_dealt\":[0-9]+,\"damage_taken\":[0-9]+,\"seed\":5,\"events_sha256\":\"[0-9a-f]+\"}\n$"
    --stage 1 --bot --no-robots --max-seconds 30 --seed 5 --data-dir ${WORK})
if(NOT EXISTS ${WORK}/profile.db)
  message(FATAL_ERROR "the run left no profile in ${WORK}")
endif()
run(2 ERR "no such stage" --stage 999)
run(2 ERR "--weapon 9: the weapon table has no such weapon" --stage 1 --weapon 9)
run(2 ERR "go with --stage" --bot)
run(2 ERR "unknown option --fullscreen" --stage 1 --fullscreen)
