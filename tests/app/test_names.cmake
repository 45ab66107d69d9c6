# Parametrised test cases are named by their content, so a test keeps its name from build to
# build: no instance named by its index, no parameter shown as raw bytes (which hold addresses).
# Invoked as: cmake -DTESTS=<test executable> -P test_names.cmake
execute_process(COMMAND ${TESTS} --gtest_list_tests RESULT_VARIABLE rc OUTPUT_VARIABLE listing)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TESTS} --gtest_list_tests failed (${rc})")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(bad "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[^ ]")
    set(suite "${line}")
  elseif(line MATCHES "^  ([^ ]+)(  # GetParam\\(\\) = (.*))?$")
    if(CMAKE_MATCH_1 MATCHES "/[0-9]+$" OR CMAKE_MATCH_3 MATCHES "-byte object")
      string(APPEND bad "\n  ${suite}${line}")
    endif()
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "parametrised cases without a name of their own (give the instantiation a name "
                      "generator and the parameter a PrintTo):${bad}")
endif()
