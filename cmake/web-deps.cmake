# Imported targets for the browser build's libraries, as scripts/web-deps.sh
# builds them into the prefix it prints:
#   cmake -DSWITCHBACK_WEB_DEPS_PREFIX="$(bash scripts/web-deps.sh | tail -1)" ...
# Plain imported targets rather than the libraries' own config files, which
# not all of them install and which each name their targets differently.
if(NOT EXISTS "${SWITCHBACK_WEB_DEPS_PREFIX}/.complete")
  message(FATAL_ERROR "SWITCHBACK_WEB_DEPS_PREFIX (\"${SWITCHBACK_WEB_DEPS_PREFIX}\") "
    "is not a complete build of scripts/web-deps.sh")
endif()
set(_web "${SWITCHBACK_WEB_DEPS_PREFIX}")

function(_web_library name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    IMPORTED_LOCATION "${_web}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

# The game includes <SDL.h> and <SDL_ttf.h> unprefixed, as sdl2-config has it.
_web_library(web::SDL2 libSDL2.a "${_web}/include;${_web}/include/SDL2")
# Without it emcc links its JavaScript emulation of SDL 1 beside the real SDL.
set_target_properties(web::SDL2 PROPERTIES INTERFACE_LINK_OPTIONS "-sUSE_SDL=0")
_web_library(web::freetype libfreetype.a "${_web}/include/freetype2")
_web_library(web::SDL2_ttf libSDL2_ttf.a "${_web}/include/SDL2")
set_target_properties(web::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "web::freetype;web::SDL2")
_web_library(web::yaml-cpp libyaml-cpp.a "${_web}/include")
_web_library(web::sqlite3 libsqlite3.a "${_web}/include")

add_library(web::bullet INTERFACE IMPORTED GLOBAL)
set_target_properties(web::bullet PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_web}/include/bullet"
  INTERFACE_LINK_LIBRARIES
    "${_web}/lib/libBulletDynamics.a;${_web}/lib/libBulletCollision.a;${_web}/lib/libLinearMath.a")
unset(_web)
