# SPDX-License-Identifier: BSD-3-Clause
# Installs the build in BUILD_DIR under a fresh prefix, then builds and runs
# host projects against it as hosts meet it: one without Qt on the system
# (find_package with Qt disabled) linking each core target, one with the Qt
# component when the Qt layer is built (and a host asking for it without Qt,
# or from a build without it, refused), and programs built through
# pkg-config, linking the shared and the static core and the Qt layer. A
# component that does not exist is refused with the names of those that do,
# and the installed manual page names the files under the prefix. Every installed header
# is compiled on its own, and again after X11's headers with the library's
# global names left out, as a host program beside X11 is built and run.
# With PYTHON (the interpreter the module was built for), the module's tests
# run against the installed package, found through PYTHONPATH.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DLIBDIR=lib -DQT_DIRS=... -DWITH_QT=0|1
#         [-DPYTHON=... -DPYTHON_DIR=lib/python3/dist-packages] -P check.cmake
set(work ${BUILD_DIR}/install-check)
set(prefix ${work}/prefix)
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

# Configures and builds the host project in folder `name` against the prefix.
function(build_host name)
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/${name} -B ${work}/${name}
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release "-DKELVANE_QT_DIRS=${QT_DIRS}" ${ARGN})
    run(${CMAKE_COMMAND} --build ${work}/${name} --parallel 4)
endfunction()

# Configures the Qt host project, which asks for the Qt component, expecting
# find_package to refuse with a message matching `reason`.
function(expect_qt_refused reason)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/qt-consumer -B ${work}/qt-refused
        -DCMAKE_PREFIX_PATH=${prefix} ${ARGN}
        RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
    if(status EQUAL 0 OR NOT err MATCHES "${reason}")
        message(FATAL_ERROR "the Qt component was not refused for '${reason}': ${err}")
    endif()
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/components -B ${work}/components
    -DCMAKE_PREFIX_PATH=${prefix} -DWANTED=Widgets
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(status EQUAL 0 OR NOT err MATCHES "no component 'Widgets'; its components are core, Qt")
    message(FATAL_ERROR "an unknown component was not refused by name: ${err}")
endif()

file(READ ${prefix}/share/doc/kelvane/copyright copyright)
if(NOT copyright MATCHES "\nLicense: BSD-3-Clause\n Redistribution and use")
    message(FATAL_ERROR "the installed copyright file does not hold the licence")
endif()
if(EXISTS ${prefix}/share/man/man1/kelvane.1.gz)
    run(gzip -dc ${prefix}/share/man/man1/kelvane.1.gz)
    string(REPLACE "\\-" "-" page "${last_output}")
    if(NOT page MATCHES "\n\\.I ${prefix}/${LIBDIR}/kelvane/kelvane-draw.so\n")
        message(FATAL_ERROR "the installed manual page does not name the files under ${prefix}")
    endif()
endif()

build_host(consumer -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON)
foreach(program uses_static uses_shared)
    run(${work}/consumer/${program})
    expect_water("${last_output}")
endforeach()
run(${work}/consumer/names_beside_x11)

if(WITH_QT)
    build_host(qt-consumer)
    set(ENV{QT_QPA_PLATFORM} offscreen)
    run(${work}/qt-consumer/draws_water)
    run(${work}/qt-consumer/qt_names_beside_x11)
    # The guide's first host, as the guide shows it, on an SD file of two records.
    file(READ ${SOURCE_DIR}/tests/install/first-host/host.cpp host_text)
    file(READ ${SOURCE_DIR}/docs/guide.md guide_text)
    string(FIND "${guide_text}" "${host_text}" shown)
    if(shown EQUAL -1)
        message(FATAL_ERROR "docs/guide.md does not show tests/install/first-host/host.cpp as it is")
    endif()
    build_host(first-host)
    file(READ ${SOURCE_DIR}/examples/caffeine.mol caffeine)
    file(READ ${SOURCE_DIR}/examples/cholesterol.mol cholesterol)
    file(WRITE ${work}/two.sdf "${caffeine}$$$$\n${cholesterol}$$$$\n")
    run(${work}/first-host/first_host ${work}/two.sdf ${work}/first-host.png)
    if(NOT last_output MATCHES "C8H10N4O2, 194.[0-9]+ g/mol, 3 rings\n.*, 10 rings\n$" OR NOT EXISTS ${work}/first-host.png)
        message(FATAL_ERROR "unexpected output of the first host: ${last_output}")
    endif()
    # The Qt host example, built as a host developer copies it.
    run(${CMAKE_COMMAND} -DPREFIX=${prefix} -DWORK=${work}/qt-host -P ${SOURCE_DIR}/examples/qt-host/check.cmake)
    # A host without Qt that asks for the Qt layer is told, not half served.
    expect_qt_refused("Qt6" -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON)
else()
    expect_qt_refused("built without its Qt layer")
endif()

if(PYTHON)
    # Not the build tree's copy, nor the source tree's.
    set(ENV{PYTHONPATH} ${prefix}/${PYTHON_DIR})
    set(ENV{KELVANE_TOOL} ${prefix}/bin/kelvane)
    set(ENV{PYTHONDONTWRITEBYTECODE} 1)
    run(${PYTHON} -c "import kelvane, sys; sys.exit(not kelvane.__file__.startswith('${prefix}/'))")
    run(${PYTHON} -m pytest -q -p no:cacheprovider ${SOURCE_DIR}/tests/python)
endif()

# pkg-config as the guide shows it: the shared library found at run time
# through an rpath to the libdir, the static one by its file.
set(ENV{PKG_CONFIG_PATH} ${prefix}/${LIBDIR}/pkgconfig)
run(pkg-config --cflags kelvane-core)
separate_arguments(cflags UNIX_COMMAND "${last_output}")
run(pkg-config --libs kelvane-core)
separate_arguments(libs UNIX_COMMAND "${last_output}")
run(pkg-config --variable=libdir kelvane-core)
string(STRIP "${last_output}" libdir)
set(main ${SOURCE_DIR}/tests/install/consumer/main.cpp)
run(c++ -std=c++17 ${main} ${cflags} ${libs} -Wl,-rpath,${libdir} -o ${work}/pkg_config_shared)
run(c++ -std=c++17 ${main} ${cflags} ${libdir}/libkelvane-core.a -lbz2 -o ${work}/pkg_config_static)
foreach(program pkg_config_shared pkg_config_static)
    run(${work}/${program})
    expect_water("${last_output}")
endforeach()
if(WITH_QT)
    # Qt's own pkg-config files leave out the -fPIC its headers ask for.
    run(pkg-config --cflags --libs kelvane)
    separate_arguments(qt_flags UNIX_COMMAND "${last_output}")
    run(c++ -std=c++17 -fPIC ${SOURCE_DIR}/tests/install/qt-consumer/main.cpp ${qt_flags} -Wl,-rpath,${libdir}
        -o ${work}/pkg_config_qt)
    run(${work}/pkg_config_qt)
endif()
