# Simulated days of a career through the menu and battle scenes (DAYS, two unless given),
# once without adverts and once watching every advert (VARIANTS, both unless given): each
# must end cleanly, print its days and a summary with no faults, and the advert career must
# have earned something from adverts.
if(NOT DEFINED DAYS)
  set(DAYS 2)
endif()
if(NOT DEFINED VARIANTS)
  set(VARIANTS plain adverts)
endif()
math(EXPR hours "${DAYS} * 24")
foreach(variant ${VARIANTS})
  set(work ${WORK}/${variant})
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  set(extra "")
  if(variant STREQUAL "adverts")
    set(extra --watch-adverts)
  endif()
  execute_process(COMMAND ${GAME} --headless --autoplay --career --hours ${hours} --seed 1 --clock "2026-01-01 08:00:00"
                          --data-dir ${work} ${extra}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${variant}: exit code ${rc}\nstdout:\n${out}\nstderr:\n${err}")
  endif()
  string(REGEX MATCHALL "day +[0-9]+ +level" days "${out}")
  list(LENGTH days n)
  if(NOT n EQUAL DAYS OR NOT out MATCHES "career: ${DAYS} days, .* faults 0,")
    message(FATAL_ERROR "${variant}: no ${DAYS} days and a clean summary\n${out}\nstderr:\n${err}")
  endif()
  if(variant STREQUAL "adverts" AND out MATCHES "adverts +0\\)[^\n]*\nday +2 [^\n]*adverts +0\\)")
    message(FATAL_ERROR "the advert career earned nothing from adverts\n${out}")
  endif()
endforeach()
