# The browser build: the same core and platform code as the desktop's,
# compiled to WebAssembly for WebGL 2, against the libraries that
# scripts/web-deps.sh builds from Debian's sources. The page it makes lands
# in SWITCHBACK_WEB_OUT (build/web): index.html and the files it loads.
if(NOT SWITCHBACK_WEB_DEPS_PREFIX)
  message(FATAL_ERROR "set SWITCHBACK_WEB_DEPS_PREFIX to what scripts/web-deps.sh prints")
endif()
include(${CMAKE_SOURCE_DIR}/cmake/web-deps.cmake)
set(SWITCHBACK_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is put together")

# The toolchain's library still has coroutines under their experimental
# name: the compiler warns at each one that it will stop reading that name.
add_compile_options(-Wno-deprecated-experimental-coroutine -fwasm-exceptions)
# SDL's own headers, not the toolchain's SDL 1 ones it would otherwise put first.
add_compile_options(-sUSE_SDL=0)
add_link_options(-fwasm-exceptions)

add_library(switchback_core STATIC ${SWITCHBACK_SOURCES})
target_include_directories(switchback_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(switchback_core PUBLIC web::sqlite3 web::yaml-cpp)
target_compile_definitions(switchback_core PUBLIC
  SWITCHBACK_VERSION="${PROJECT_VERSION}"
  SWITCHBACK_CONTENT_DIR="/content")

# The desktop's window, input, sound, picture and physics serve the page as
# they are; only what differs has a file under src/platform/web.
file(GLOB SWITCHBACK_WEB_PLATFORM_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/gl/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/physics/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp)
list(FILTER SWITCHBACK_WEB_PLATFORM_SOURCES EXCLUDE REGEX "/platform/(gl/png_file|web/web_main|web/bench_hook)\\.cpp$")
list(APPEND SWITCHBACK_WEB_PLATFORM_SOURCES
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/window.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/desktop_input.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/desktop/device_audio.cpp)
add_library(switchback_platform STATIC ${SWITCHBACK_WEB_PLATFORM_SOURCES})
target_link_libraries(switchback_platform PUBLIC switchback_core web::SDL2 web::SDL2_ttf web::bullet)

set(fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${fonts}/${font})
    message(FATAL_ERROR "${fonts}/${font} is missing: install fonts-dejavu-core")
  endif()
endforeach()

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
# The page's entry points are in the program itself, where no linker drops
# them for being called from nowhere in the C++.
add_executable(switchback ${CMAKE_SOURCE_DIR}/src/platform/web/web_main.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/web/bench_hook.cpp)
set_target_properties(switchback PROPERTIES SUFFIX ".html")
target_link_libraries(switchback PRIVATE switchback_platform)
set(shell ${CMAKE_SOURCE_DIR}/web/shell.html)
set(pre ${CMAKE_SOURCE_DIR}/src/platform/web/pre.js)
set_property(TARGET switchback APPEND PROPERTY LINK_DEPENDS ${shell} ${pre})
target_link_options(switchback PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3
  # The game uses no WebGL extension; enabling every one the browser has costs
  # a software GL a fifth of a second at the start.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -lidbfs.js -sMINIFY_HTML=0 "-sEXPORTED_RUNTIME_METHODS=['ccall']"
  # SDL's audio calls these from its JavaScript; the list is in a file so
  # that no build tool in between reads its dollar signs.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_BINARY_DIR}/library_funcs.json
  --shell-file ${shell} --pre-js ${pre}
  # The game's content and the two fonts, at the paths the game looks in.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET switchback APPEND PROPERTY LINK_DEPENDS ${content_files})

# The page put together: the game's files, the app's manifest, icons and
# offline worker, with the sizes and the file list written in. It runs at
# every build (it only copies what changed), so that an edit to the worker
# or the manifest alone reaches the page too.
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_CURRENT_BINARY_DIR} -DOUT=${SWITCHBACK_WEB_OUT}
    -DSOURCE=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
    -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
  DEPENDS switchback
  COMMENT "Putting the page together in ${SWITCHBACK_WEB_OUT}")
