# Installs the build in BUILD_DIR under a fresh prefix, then configures,
# builds and runs the consumer project against it, through find_package and
# through pkg-config.
set(work ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${work})

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
    endif()
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

function(expect_water output)
    if(NOT output MATCHES "^H2O 18.016")
        message(FATAL_ERROR "unexpected output: ${output}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${work}/prefix)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/consumer -B ${work}/consumer
    -DCMAKE_PREFIX_PATH=${work}/prefix -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${work}/consumer)
foreach(program uses_static uses_shared)
    run(${work}/consumer/${program})
    expect_water("${last_output}")
endforeach()

set(ENV{PKG_CONFIG_PATH} ${work}/prefix/lib/pkgconfig)
run(pkg-config --cflags --libs --static kelvane-core)
string(STRIP "${last_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(c++ -std=c++17 ${SOURCE_DIR}/tests/install/consumer/main.cpp ${flags} -Wl,-rpath,${work}/prefix/lib
    -o ${work}/uses_pkg_config)
run(${work}/uses_pkg_config)
expect_water("${last_output}")
