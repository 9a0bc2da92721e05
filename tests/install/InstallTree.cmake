# Installs the build into a fresh prefix and starts the installed game from another folder:
# it must find its content beside itself, and --assets must still win.
# Run as: cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_ASSETS=... -P InstallTree.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f bin/brontovale
          share/brontovale/scenes/MainScene.json
          share/brontovale/catalogue/tanks.json
          share/applications/net.brontovale.Brontovale.desktop
          share/metainfo/net.brontovale.Brontovale.metainfo.xml
          share/icons/hicolor/48x48/apps/brontovale.png
          share/icons/hicolor/128x128/apps/brontovale.png
          share/icons/hicolor/256x256/apps/brontovale.png)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the installed tree lacks ${f}")
  endif()
endforeach()

# A scene that exists only in the installed tree: finding it proves where content is read.
file(COPY_FILE ${prefix}/share/brontovale/scenes/MainScene.json
     ${prefix}/share/brontovale/scenes/InstallProbe.json)
set(elsewhere ${WORK_DIR}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})

function(run_game out_var rc_var)
  execute_process(COMMAND ${prefix}/bin/brontovale ${ARGN}
                  WORKING_DIRECTORY ${elsewhere}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  set(${out_var} "${out}${err}" PARENT_SCOPE)
  set(${rc_var} ${rc} PARENT_SCOPE)
endfunction()

run_game(out rc --headless --scene InstallProbe --frames 30 --data-dir ${WORK_DIR}/data)
if(NOT rc EQUAL 0 OR NOT out MATCHES "scene=InstallProbe frames=30")
  message(FATAL_ERROR "the installed game did not start on its own content (${rc}):\n${out}")
endif()

run_game(out rc --headless --scene Level1-1 --frames 120 --data-dir ${WORK_DIR}/data)
if(NOT rc EQUAL 0 OR NOT out MATCHES "scene=Level1-1 frames=120")
  message(FATAL_ERROR "the installed game could not run a battle (${rc}):\n${out}")
endif()

run_game(out rc --headless --scene InstallProbe --frames 5 --assets ${SOURCE_ASSETS}
         --data-dir ${WORK_DIR}/data)
if(rc EQUAL 0 OR NOT out MATCHES "unknown scene 'InstallProbe'")
  message(FATAL_ERROR "--assets did not override the installed content (${rc}):\n${out}")
endif()

run_game(out rc --version)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^brontovale [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version printed: ${out}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
