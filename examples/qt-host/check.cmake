# SPDX-License-Identifier: BSD-3-Clause
# Builds the example host against an installed Kelvane and runs its check
# mode off screen: it opens the molfile, draws it and exits with 0, and a
# file the library refuses is told once, with the library's reason.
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

# A file the library refuses: the host says so once, with the library's reason.
file(WRITE ${WORK}/v3000.mol "bad\n\n\n  0  0  0  0  0  0  0  0  0  0999 V3000\nM  END\n")
execute_process(COMMAND ${WORK}/kelvane-qt-host --check ${WORK}/v3000.mol
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
string(REGEX MATCHALL "[^\n]+" lines "${err}")
list(FILTER lines INCLUDE REGEX "v3000.mol")
list(LENGTH lines count)
if(NOT status EQUAL 1 OR NOT count EQUAL 1 OR NOT err MATCHES "cannot be opened: Format error in the .mol file, V3000")
    message(FATAL_ERROR "a refused file was not told once with its reason: ${status}\n${err}")
endif()
