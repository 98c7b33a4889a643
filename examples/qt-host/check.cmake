# Builds the example host against an installed Kelvane and runs its check
# mode off screen: it opens the molfile, draws it and exits with 0.
#   cmake -DPREFIX=/where/kelvane/is -DWORK=/tmp/host [-DMOLFILE=x.mol] -P examples/qt-host/check.cmake
if(NOT PREFIX OR NOT WORK)
    message(FATAL_ERROR "usage: cmake -DPREFIX=<install prefix> -DWORK=<build folder> [-DMOLFILE=<molfile>] -P check.cmake")
endif()
get_filename_component(source ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
if(NOT MOLFILE)
    set(MOLFILE ${source}/../caffeine.mol)
endif()

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
    endif()
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} -S ${source} -B ${WORK} -DCMAKE_PREFIX_PATH=${PREFIX} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK})
set(ENV{QT_QPA_PLATFORM} offscreen)
run(${WORK}/kelvane-qt-host --check ${MOLFILE})
if(NOT last_output MATCHES "^opened .*: [0-9]+ atoms")
    message(FATAL_ERROR "unexpected output of the host's check: ${last_output}")
endif()
