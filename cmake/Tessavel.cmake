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

# tessavel_test(NAME [SOURCES ...] DEPS ... [POSTGRES])
# One GoogleTest executable, its cases registered with CTest. POSTGRES: its cases use the run's
# PostgreSQL cluster (tests/support/PgCluster.h, the fixture tessavel_pg).
set(TESSAVEL_PG_CLUSTER_FILE "${PROJECT_BINARY_DIR}/tests/pg-cluster.conf")
function(tessavel_test name)
  cmake_parse_arguments(ARG "POSTGRES" "" "SOURCES;DEPS" ${ARGN})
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
  if(TESSAVEL_TEST_COMPILE_OPTIONS)
    target_compile_options(${name} PRIVATE ${TESSAVEL_TEST_COMPILE_OPTIONS})
  endif()
  set_target_properties(${name} PROPERTIES JOB_POOL_COMPILE tessavel_test_compile)
  if(TESSAVEL_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TESSAVEL_UNITY_BATCH})
  endif()
  # The discovered tests' properties arrive as one flat list of names and values: the cluster's
  # file goes in a property of its own, ahead of ENVIRONMENT and its list.
  set(postgres "")
  if(ARG_POSTGRES)
    set(postgres FIXTURES_REQUIRED tessavel_pg
      ENVIRONMENT_MODIFICATION "TESSAVEL_PG_CLUSTER=set:${TESSAVEL_PG_CLUSTER_FILE}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    # Tests never open a real window or sound device.
    # A bound for a hung test, not a speed goal: the heaviest take half a minute alone under the
    # sanitizers and several times that on a machine running three tests a core.
    PROPERTIES ${postgres} TIMEOUT 600 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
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

# tessavel_fuzz(NAME SOURCES ... DEPS ... [INCLUDES ...] [SEEDS folder ...])
# A fuzz target: a function LLVMFuzzerTestOneInput over one input, an LLVMFuzzerInitialize, and seeds
# the target writes itself when TESSAVEL_FUZZ_SEEDS names a folder (or the SEEDS folders here).
# - With TESSAVEL_FUZZ (the fuzz preset, clang): its own libFuzzer executable NAME.
# - With the tests: compiled into the one executable tessavel_fuzz_smoke under names of its own, and
#   the CTest NAME_smoke runs it once over its seeds, so a target that stops building or crashes on a
#   seed fails the suite without a second build.
function(tessavel_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;INCLUDES;SEEDS" ${ARGN})
  set(includes "${PROJECT_SOURCE_DIR}/fuzz" ${ARG_INCLUDES})
  if(TESSAVEL_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_include_directories(${name} PRIVATE ${includes})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    tessavel_warnings(${name})
    return()
  endif()
  if(NOT TESSAVEL_TESTS)
    return()
  endif()
  tessavel_fuzz_smoke_driver()
  set(object ${name}_smoke_objects)
  add_library(${object} OBJECT ${ARG_SOURCES})
  target_link_libraries(${object} PUBLIC ${ARG_DEPS})
  target_include_directories(${object} PRIVATE ${includes} "${PROJECT_BINARY_DIR}/fuzz_include")
  target_compile_definitions(${object} PRIVATE
    LLVMFuzzerTestOneInput=${name}_TestOneInput LLVMFuzzerInitialize=${name}_Initialize)
  tessavel_warnings(${object})
  target_link_libraries(tessavel_fuzz_smoke PRIVATE ${object})
  set_property(GLOBAL APPEND PROPERTY TESSAVEL_FUZZ_TARGETS ${name})
  add_test(NAME ${name}_smoke COMMAND tessavel_fuzz_smoke ${name} ${ARG_SEEDS})
  set_tests_properties(${name}_smoke PROPERTIES TIMEOUT 120
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# The smoke driver of every fuzz target (fuzz/support/FuzzSmoke.cpp), made with the first target; its
# table of targets is written once every folder has added its own.
macro(tessavel_fuzz_smoke_driver)
  if(NOT TARGET tessavel_fuzz_smoke)
    # libFuzzer's input splitter is one header of the clang toolchain; g++ gets a copy of it alone,
    # since clang's own include folder would shadow the compiler's headers.
    find_file(TESSAVEL_FUZZED_DATA_PROVIDER fuzzer/FuzzedDataProvider.h
      PATHS /usr/lib/clang /usr/lib/llvm-19/lib/clang /usr/lib/llvm-18/lib/clang /usr/lib/llvm-17/lib/clang
            /usr/lib/llvm-16/lib/clang /usr/lib/llvm-15/lib/clang /usr/lib/llvm-14/lib/clang
      PATH_SUFFIXES 19/include 18/include 17/include 16/include 15/include 14.0.6/include 14/include
      NO_DEFAULT_PATH)
    if(NOT TESSAVEL_FUZZED_DATA_PROVIDER)
      message(FATAL_ERROR "fuzzer/FuzzedDataProvider.h not found: install clang (scripts/setup)")
    endif()
    file(COPY "${TESSAVEL_FUZZED_DATA_PROVIDER}" DESTINATION "${PROJECT_BINARY_DIR}/fuzz_include/fuzzer")
    add_executable(tessavel_fuzz_smoke "${PROJECT_SOURCE_DIR}/fuzz/support/FuzzSmoke.cpp"
      "${PROJECT_BINARY_DIR}/fuzz_smoke_targets.cpp")
    target_include_directories(tessavel_fuzz_smoke PRIVATE "${PROJECT_SOURCE_DIR}/fuzz")
    tessavel_warnings(tessavel_fuzz_smoke)
    cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL tessavel_fuzz_smoke_table)
  endif()
endmacro()

function(tessavel_fuzz_smoke_table)
  get_property(targets GLOBAL PROPERTY TESSAVEL_FUZZ_TARGETS)
  set(text "// Written by cmake/Tessavel.cmake: every fuzz target compiled into the smoke driver.\n")
  string(APPEND text "#include <cstddef>\n#include <cstdint>\n\n#include \"support/FuzzSmoke.h\"\n\n")
  foreach(t IN LISTS targets)
    string(APPEND text "extern \"C\" int ${t}_Initialize(int*, char***);\n")
    string(APPEND text "extern \"C\" int ${t}_TestOneInput(const std::uint8_t*, std::size_t);\n")
  endforeach()
  string(APPEND text "\nconst fuzz_smoke::Target fuzz_smoke::kTargets[] = {\n")
  foreach(t IN LISTS targets)
    string(APPEND text "    {\"${t}\", &${t}_Initialize, &${t}_TestOneInput},\n")
  endforeach()
  string(APPEND text "    {nullptr, nullptr, nullptr},\n};\n")
  file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/fuzz_smoke_targets.cpp" CONTENT "${text}")
endfunction()
