# Fails the build when code below the platform layer includes a window, GL,
# audio-device or physics header: the engine, the packages and the game talk
# to backends only through the engine's interfaces.
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/src/engine/*.h ${SOURCE_DIR}/src/engine/*.cpp
  ${SOURCE_DIR}/src/packages/*.h ${SOURCE_DIR}/src/packages/*.cpp
  ${SOURCE_DIR}/src/state/*.h ${SOURCE_DIR}/src/state/*.cpp
  ${SOURCE_DIR}/src/frontend/*.h ${SOURCE_DIR}/src/frontend/*.cpp
  ${SOURCE_DIR}/src/level/*.h ${SOURCE_DIR}/src/level/*.cpp
  ${SOURCE_DIR}/src/world/*.h ${SOURCE_DIR}/src/world/*.cpp
  ${SOURCE_DIR}/src/app/*.h ${SOURCE_DIR}/src/app/*.cpp)
set(forbidden "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|SDL2/|GL/|GLES|GLES2/|GLES3/|EGL/|KHR/|epoxy/|bullet/|Bullet|bt[A-Z]|LinearMath/|BulletCollision/|BulletDynamics/|stb_|stb/|AL/)")
set(found "")
foreach(f ${sources})
  file(STRINGS ${f} hits REGEX "${forbidden}")
  if(hits)
    file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
    string(APPEND found "\n  ${rel}: ${hits}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "only src/platform may include window, GL, audio or physics headers:${found}")
endif()
