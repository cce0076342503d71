# The driver's screenshot command end to end: a battle drawn headless and saved as PNG and
# as BMP, each checked for its signature and the window's size (540 x 960).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/shot.bs "scene battle\nframes 2\nscreenshot ${WORK}/shot.png\nscreenshot ${WORK}/shot.bmp\n")
execute_process(COMMAND ${GAME} --headless --script ${WORK}/shot.bs --data-dir ${WORK}/data --seed 1
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
# PNG: the signature, then IHDR with width and height big-endian.
file(READ ${WORK}/shot.png png LIMIT 24 HEX)
if(NOT png MATCHES "^89504e470d0a1a0a0000000d49484452" OR NOT png MATCHES "0000021c000003c0$")
  message(FATAL_ERROR "not a 540 x 960 PNG: ${png}")
endif()
# BMP: "BM", then width and height little-endian at offset 18.
file(READ ${WORK}/shot.bmp bm LIMIT 2 HEX)
file(READ ${WORK}/shot.bmp size OFFSET 18 LIMIT 8 HEX)
if(NOT bm STREQUAL "424d" OR NOT size STREQUAL "1c020000c0030000")
  message(FATAL_ERROR "not a 540 x 960 BMP: ${bm} ${size}")
endif()
