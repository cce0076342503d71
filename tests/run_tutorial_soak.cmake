# The tutorial battle as a new player meets it, played by the casual bot over a few seeds:
# every run must win it. (The tutorial always plays on a scratch store; the data directory
# only keeps the run off the player's own.)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(seed 1 2 3 4 5)
  execute_process(COMMAND ${GAME} --headless --autoplay --tutorial --bot casual --seed ${seed} --data-dir ${WORK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: exit code ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  if(NOT out MATCHES "level +0 +tier 0 +won ")
    message(FATAL_ERROR "seed ${seed}: the tutorial was not won\n${out}\nstderr:\n${err}")
  endif()
endforeach()
