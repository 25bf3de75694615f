# Configures the outside project in a fresh folder with an empty build type
# and strict warnings as errors of its own (which reach the library's sources
# too), builds it, runs its program and installs it; any failure fails the test.
foreach(var TV_CHECKOUT CONSUMER_SOURCE CONSUMER_BINARY CONSUMER_GENERATOR CONSUMER_CXX)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_consumer.cmake: ${var} is not set")
  endif()
endforeach()

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "outside project: ${what} failed (${rc})")
  endif()
endfunction()

file(REMOVE_RECURSE ${CONSUMER_BINARY})
run_step(configure
         ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${CONSUMER_BINARY} -G ${CONSUMER_GENERATOR}
         -DCMAKE_CXX_COMPILER=${CONSUMER_CXX} -DCMAKE_BUILD_TYPE= -DTVNUM_CHECKOUT=${TV_CHECKOUT}
         "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror")
run_step(build ${CMAKE_COMMAND} --build ${CONSUMER_BINARY} --parallel 4)
run_step(run ${CONSUMER_BINARY}/price_tool)
run_step(install ${CMAKE_COMMAND} --install ${CONSUMER_BINARY} --prefix ${CONSUMER_BINARY}/prefix)
if(NOT EXISTS ${CONSUMER_BINARY}/prefix/lib/cmake/price/priceTargets.cmake)
  message(FATAL_ERROR "outside project: its export set was not installed")
endif()
