# Helpers shared by every target of the project.

# Adds every folder below ROOT (recursively) that holds a CMakeLists.txt, in sorted order.
function(tessavel_add_subdirectories root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${root}/*/CMakeLists.txt")
  list(SORT lists)
  foreach(list_file IN LISTS lists)
    get_filename_component(dir "${list_file}" DIRECTORY)
    add_subdirectory("${dir}")
  endforeach()
endfunction()

function(tessavel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # g++ 12 at -O3 reports impossible overlaps and overflows inside std::string and std::vector (known
  # false positives of its flow analysis); keep those warnings, not errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overflow
      -Wno-error=array-bounds -Wno-error=stringop-overread)
  endif()
endfunction()

# tessavel_library(NAME [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
# A library whose sources are every .cpp of the calling folder unless SOURCES is given: shared when
# TESSAVEL_SHARED_LIBS is on (the sanitizer and debug trees, so each test executable links only its
# own code), static otherwise. Headers are included as "folder/File.h" relative to src/.
function(tessavel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(ARG_SOURCES)
    add_library(${name} ${TESSAVEL_LIBRARY_KIND} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    tessavel_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tessavel_test(NAME [SOURCES ...] DEPS ...)
# One GoogleTest executable, its cases registered with CTest.
function(tessavel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(NOT ARG_SOURCES)
    # A test folder whose first file is still being written.
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # Every test may use the shared helpers of tests/support (temporary folders among them).
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tessavel_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    TESSAVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TESSAVEL_BINARY_DIR="${PROJECT_BINARY_DIR}"
    TESSAVEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  tessavel_warnings(${name})
  set_target_properties(${name} PROPERTIES JOB_POOL_COMPILE tessavel_test_compile)
  if(TESSAVEL_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESSAVEL_UNITY_BATCH})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    # Tests never open a real window or sound device.
    # A bound for a hung test, not a speed goal: the heaviest take half a minute alone under the
    # sanitizers and several times that on a machine running three tests a core.
    PROPERTIES TIMEOUT 600 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# tessavel_bench(NAME [SOURCES ...] DEPS ...)
# A Google Benchmark program. With the tests it also runs once in the suite as a smoke test: one
# iteration of each benchmark (bench/support/BenchRuns.h), failing when one of them reports an
# error, so a benchmark that no longer reaches what it measures fails the suite.
function(tessavel_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "tessavel_bench(${name}) needs SOURCES")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/bench/support")
  tessavel_warnings(${name})
  if(TESSAVEL_TESTS)
    add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0
      WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${name}_smoke PROPERTIES TIMEOUT 300
      ENVIRONMENT "TESSAVEL_BENCH_SMOKE=1;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
      FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
  endif()
endfunction()
