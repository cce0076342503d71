# Plays campaign levels FROM..TO with the autoplay bot for each seed in SEEDS (a list)
# and each upgrade set in UPGRADES (a list): every level must come to an end, won or lost;
# a level the bot reports as stuck (a match that never ends) fails the test.
foreach(upgrades ${UPGRADES})
  foreach(seed ${SEEDS})
    set(dir ${WORK}/${upgrades}-${seed})
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    execute_process(COMMAND ${GAME} --headless --autoplay --levels ${FROM}-${TO} --seed ${seed} --upgrades ${upgrades}
                            --data-dir ${dir}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "seed ${seed}, upgrades ${upgrades}: exit code ${rc}\nstdout:\n${out}\nstderr:\n${err}")
    endif()
    string(REGEX MATCHALL "level +[0-9]+ +tier [0-9] +(won|lost) " ended "${out}")
    list(LENGTH ended n)
    math(EXPR want "${TO} - ${FROM} + 1")
    if(NOT n EQUAL want)
      message(FATAL_ERROR "seed ${seed}, upgrades ${upgrades}: ${n} of ${want} levels came to an end\n${out}\n${err}")
    endif()
    file(REMOVE_RECURSE ${dir})
  endforeach()
endforeach()
