# cmake -DCTEST=<ctest> -DBUILD_DIR=<build> -P CheckTestNames.cmake
# Lists the build's tests (listing runs none of them) and fails on a name holding a parameter
# printed as raw bytes ("16-byte object <...>"), which asks for a PrintTo beside the case.
execute_process(COMMAND "${CTEST}" -N --test-dir "${BUILD_DIR}"
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${result}): ${errors}")
endif()

# An empty listing would pass without checking anything.
string(REGEX MATCH "Total Tests: ([0-9]+)" total "${listing}")
set(total "${CMAKE_MATCH_1}")
if(NOT total OR total LESS 2)
  message(FATAL_ERROR "ctest -N listed no tests in ${BUILD_DIR}:\n${listing}")
endif()

string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*-byte object[^\n]*" unreadable "${listing}")
if(unreadable)
  list(LENGTH unreadable count)
  list(JOIN unreadable "\n" lines)
  message(FATAL_ERROR "${count} test names print their parameter as raw bytes:\n${lines}")
endif()
message(STATUS "${total} test names, none with raw bytes")
