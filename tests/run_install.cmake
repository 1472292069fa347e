# Installs the build into a fresh prefix and plays the installed game from
# another folder, where it must find the content installed beside it; then the
# desktop entry and the AppStream file must pass their validators.
# BUILD is the build folder, WORK a scratch folder, SCRIPT a scenario.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}):\n${out}\n${err}")
endif()
set(id io.switchback.Switchback)
foreach(f bin/switchback share/switchback/content/scenes/Level.yaml
          share/applications/${id}.desktop share/icons/hicolor/scalable/apps/${id}.svg
          share/metainfo/${id}.metainfo.xml share/man/man6/switchback.6)
  if(NOT EXISTS ${WORK}/prefix/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

function(play expect_ok)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SWITCHBACK_CONTENT
      ${WORK}/prefix/bin/switchback --headless --scenario ${SCRIPT}
    WORKING_DIRECTORY ${WORK}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed game failed (${rc}):\n${out}\n${err}")
  elseif(NOT expect_ok AND rc EQUAL 0)
    message(FATAL_ERROR "the installed game played without its installed menu: "
                        "it did not read the content installed beside it")
  endif()
endfunction()
play(TRUE)
# Proof that it was the installed content it read: without its menu it fails.
file(WRITE ${WORK}/prefix/share/switchback/content/scenes/MainMenu.yaml "")
play(FALSE)

find_program(DESKTOP_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAM appstreamcli REQUIRED)
execute_process(COMMAND ${DESKTOP_VALIDATE} ${WORK}/prefix/share/applications/${id}.desktop
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate:\n${out}\n${err}")
endif()
execute_process(COMMAND ${APPSTREAM} validate --no-net ${WORK}/prefix/share/metainfo/${id}.metainfo.xml
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate:\n${out}\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
