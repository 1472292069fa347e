# Puts the browser build's page together in OUT from what the link made in
# BUILD: the start page with the download sizes written in, the game's files,
# and the installable app's manifest, icons and offline worker.
cmake_minimum_required(VERSION 3.25)  # the new rules: "@NAME@" is text here, not a variable
file(MAKE_DIRECTORY ${OUT})
foreach(f switchback.js switchback.wasm switchback.data)
  file(COPY_FILE ${BUILD}/${f} ${OUT}/${f} ONLY_IF_DIFFERENT)
endforeach()
file(SIZE ${BUILD}/switchback.wasm wasm_bytes)
file(SIZE ${BUILD}/switchback.data data_bytes)
file(READ ${BUILD}/switchback.html page)
string(REPLACE "@WASM_BYTES@" "${wasm_bytes}" page "${page}")
string(REPLACE "@DATA_BYTES@" "${data_bytes}" page "${page}")
file(WRITE ${OUT}/index.html "${page}")

file(COPY_FILE ${SOURCE}/web/manifest.webmanifest ${OUT}/manifest.webmanifest ONLY_IF_DIFFERENT)
file(COPY_FILE ${SOURCE}/packaging/io.switchback.Switchback.svg ${OUT}/icon.svg ONLY_IF_DIFFERENT)
if(NOT EXISTS ${OUT}/icon-512.png OR ${SOURCE}/web/make-icons.py IS_NEWER_THAN ${OUT}/icon-512.png)
  find_program(PYTHON3 python3 REQUIRED)
  execute_process(COMMAND ${PYTHON3} ${SOURCE}/web/make-icons.py ${OUT} COMMAND_ERROR_IS_FATAL ANY)
endif()

# The offline worker keeps every file of this build under a name made of
# their contents, so a new build replaces what an old one kept.
set(files index.html switchback.js switchback.wasm switchback.data manifest.webmanifest icon.svg
          icon-192.png icon-512.png icon-maskable-512.png)
set(list "")
set(hashes "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND hashes "${h}")
  if(list)
    string(APPEND list ", ")
  endif()
  string(APPEND list "\"./${f}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 12 version)
file(READ ${SOURCE}/web/sw.js worker)
string(REPLACE "@FILES@" "[${list}]" worker "${worker}")
string(REPLACE "@VERSION@" "${VERSION}-${version}" worker "${worker}")
file(WRITE ${OUT}/sw.js "${worker}")
