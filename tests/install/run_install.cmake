# Builds TV_CHECKOUT alone, installs it into WORK_DIR/prefix (with --prefix,
# away from the configured one), checks what was installed, then builds and
# runs the outside projects against that prefix. Any failing step fails.
foreach(var TV_CHECKOUT TEST_DIR WORK_DIR GENERATOR CXX SHARED VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_install.cmake: ${var} is not set")
  endif()
endforeach()
if(NOT PKG_CONFIG)
  message(FATAL_ERROR "pkg-config not found (Debian: the pkgconf package)")
endif()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install test: ${what} failed (${rc})")
  endif()
endfunction()

set(prefix ${WORK_DIR}/prefix)
set(money_prefix ${WORK_DIR}/money-prefix)
file(REMOVE_RECURSE ${WORK_DIR})

# The library alone, installed.
run_step("configure tvnum"
         ${CMAKE_COMMAND} -S ${TV_CHECKOUT} -B ${WORK_DIR}/tvnum-build -G ${GENERATOR}
         -DCMAKE_CXX_COMPILER=${CXX} -DBUILD_SHARED_LIBS=${SHARED}
         -DTV_BUILD_TESTS=OFF -DTV_BUILD_PROGRAMS=OFF -DCMAKE_INSTALL_PREFIX=${WORK_DIR}/not-here)
run_step("build tvnum" ${CMAKE_COMMAND} --build ${WORK_DIR}/tvnum-build --parallel 4)
run_step("install tvnum" ${CMAKE_COMMAND} --install ${WORK_DIR}/tvnum-build --prefix ${prefix})
if(EXISTS ${WORK_DIR}/not-here)
  message(FATAL_ERROR "install test: something was installed into the configured prefix")
endif()

# What the prefix holds: the two public headers, the library, the CMake
# package and tvnum.pc; the internal headers nowhere.
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
string(REPLACE ";" "\n  " installed_text "${installed}")
message(STATUS "installed into ${prefix}:\n  ${installed_text}")
if(SHARED)
  set(library_pattern "/libtvnum\\.so$")
else()
  set(library_pattern "/libtvnum\\.a$")
endif()
foreach(pattern "^include/tvnum/tvdcndf\\.h$" "^include/tvnum/tvncstrb\\.h$" "${library_pattern}"
                "/cmake/tvnum/tvnumConfig\\.cmake$" "/cmake/tvnum/tvnumConfigVersion\\.cmake$"
                "/pkgconfig/tvnum\\.pc$")
  set(found "${installed}")
  list(FILTER found INCLUDE REGEX "${pattern}")
  if(NOT found)
    message(FATAL_ERROR "install test: nothing installed matches ${pattern}")
  endif()
endforeach()
set(internal "${installed}")
list(FILTER internal INCLUDE REGEX "(tvdcndf_packed|tverrcode)\\.h$")
if(internal)
  message(FATAL_ERROR "install test: internal headers installed: ${internal}")
endif()

# find_package(tvnum CONFIG REQUIRED): a program, and the library money with
# its own export set, installed into a prefix of its own.
run_step("configure the find_package project"
         ${CMAKE_COMMAND} -S ${TEST_DIR}/project -B ${WORK_DIR}/project-build -G ${GENERATOR}
         -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE= -DCMAKE_PREFIX_PATH=${prefix}
         -DCMAKE_INSTALL_PREFIX=${money_prefix} -DTVNUM_EXPECTED_VERSION=${VERSION})
run_step("build the find_package project" ${CMAKE_COMMAND} --build ${WORK_DIR}/project-build --parallel 4)
run_step("run the find_package project's program" ${WORK_DIR}/project-build/invoice)
run_step("install the library money" ${CMAKE_COMMAND} --install ${WORK_DIR}/project-build)

# find_package(money CONFIG REQUIRED), which brings tvnum::tvnum along.
run_step("configure the project that uses money"
         ${CMAKE_COMMAND} -S ${TEST_DIR}/money_user -B ${WORK_DIR}/money-user-build -G ${GENERATOR}
         -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE= "-DCMAKE_PREFIX_PATH=${money_prefix}\;${prefix}")
run_step("build the project that uses money" ${CMAKE_COMMAND} --build ${WORK_DIR}/money-user-build)
run_step("run the project that uses money" ${WORK_DIR}/money-user-build/money_user)

# pkg-config: the find_package project's sources compiled with tvnum's flags.
file(GLOB_RECURSE pc_files ${prefix}/*/tvnum.pc)
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
function(pkg_config_query var)
  execute_process(COMMAND ${PKG_CONFIG} ${ARGN} tvnum RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install test: pkg-config ${ARGN} tvnum failed (${rc})")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()
pkg_config_query(pc_version --modversion)
pkg_config_query(pc_cflags --cflags)
pkg_config_query(pc_libs --libs)
pkg_config_query(pc_libdir --variable=libdir)
message(STATUS "pkg-config tvnum: version ${pc_version}, cflags ${pc_cflags}, libs ${pc_libs}")
if(NOT pc_version STREQUAL VERSION)
  message(FATAL_ERROR "install test: pkg-config gives version '${pc_version}'")
endif()
separate_arguments(pc_cflags UNIX_COMMAND "${pc_cflags}")
separate_arguments(pc_libs UNIX_COMMAND "${pc_libs}")
run_step("compile and link with pkg-config's flags"
         ${CXX} -std=c++17 ${pc_cflags} -I${TEST_DIR}/project ${TEST_DIR}/project/invoice.cpp
         ${TEST_DIR}/project/money.cpp ${pc_libs} -Wl,-rpath,${pc_libdir} -o ${WORK_DIR}/invoice_pc)
run_step("run the program built with pkg-config's flags" ${WORK_DIR}/invoice_pc)
