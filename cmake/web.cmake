# The WebAssembly build's libraries: static builds made by scripts/web.sh into its prefix
# (on CMAKE_PREFIX_PATH), under the same target names as the desktop packages so the rest
# of the build does not care which it links.
find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# SDL2_image is built with its own PNG code (stb and miniz), yet its package file asks for
# libpng whenever PNG is on; an empty stand-in target satisfies that check.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(box2d 2.4 REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)

# The static installs name their targets with a -static suffix only.
foreach(lib SDL2_ttf SDL2_mixer SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# nlohmann-json is header-only; scripts/web.sh copies the system's headers into the prefix
# (the system include directory itself must stay out of a WebAssembly compile).
find_path(BS_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${BS_JSON_INCLUDE})

# No threads in the browser build: the engine has a no-thread path for everything.
add_library(Threads::Threads INTERFACE IMPORTED)

# clang 14 warns that the experimental coroutines it must use here will go away in LLVM 15.
# Link-time optimisation trims the download by about 4 % (docs/decisions.md). Nothing in the
# game catches an exception (a throw ends the program, as on the desktop), so the build leaves
# out emscripten's JavaScript exception support, whose call wrappers took a fifth of a frame.
set(BS_WEB_COMPILE -flto -Wno-deprecated-experimental-coroutine)
set(BS_WEB_DATA_DIR "/data")
set(BS_FONT_DIR "/usr/share/fonts/truetype/dejavu")
# The fonts go into the download cut to the letters the game's texts use (scripts/web_fonts.py),
# under the path the painter reads them from.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(BS_WEB_FONTS "${CMAKE_CURRENT_BINARY_DIR}/web-fonts")
file(GLOB_RECURSE BS_LANG_FILES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/data/lang/*.json")
file(GLOB_RECURSE BS_TEXT_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/src/*.h")
add_custom_command(
  OUTPUT "${BS_WEB_FONTS}/DejaVuSans.ttf" "${BS_WEB_FONTS}/DejaVuSans-Bold.ttf"
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/scripts/web_fonts.py" "${BS_WEB_FONTS}"
          "${CMAKE_CURRENT_SOURCE_DIR}" "${BS_FONT_DIR}/DejaVuSans.ttf" "${BS_FONT_DIR}/DejaVuSans-Bold.ttf"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/scripts/web_fonts.py" ${BS_LANG_FILES} ${BS_TEXT_SOURCES}
  VERBATIM)
add_custom_target(brickspell_web_fonts DEPENDS "${BS_WEB_FONTS}/DejaVuSans.ttf" "${BS_WEB_FONTS}/DejaVuSans-Bold.ttf")
set(BS_WEB_LINK_DEPENDS "${BS_WEB_FONTS}/DejaVuSans.ttf" "${BS_WEB_FONTS}/DejaVuSans-Bold.ttf")
set(BS_WEB_LINK
  -flto
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library_funcs.txt"
  -lidbfs.js
  "--shell-file=${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html"
  "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/web/phone.js"
  "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/web/pre.js"
  "--preload-file=${CMAKE_CURRENT_SOURCE_DIR}/data@${BS_WEB_DATA_DIR}"
  "--preload-file=${BS_WEB_FONTS}/DejaVuSans.ttf@${BS_FONT_DIR}/DejaVuSans.ttf"
  "--preload-file=${BS_WEB_FONTS}/DejaVuSans-Bold.ttf@${BS_FONT_DIR}/DejaVuSans-Bold.ttf")
