# Plays campaign levels 1 to 3 headless with the autoplay bot: every level must come to
# an end (won or lost, never stuck) and the run must exit cleanly with its summary.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GAME} --headless --autoplay --levels 1-3 --seed 1 --data-dir ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
string(REGEX MATCHALL "level +[0-9]+ +tier [0-9] +(won|lost) " ended "${out}")
list(LENGTH ended n)
if(NOT n EQUAL 3)
  message(FATAL_ERROR "${n} of 3 levels came to an end\n${out}\nstderr:\n${err}")
endif()
if(NOT out MATCHES "tier 1: levels 3, won")
  message(FATAL_ERROR "no summary for tier 1\n${out}")
endif()
