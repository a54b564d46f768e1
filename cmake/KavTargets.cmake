# Helpers shared by every folder of the build.

set(KAV_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests-bin)

# The sanitizers' settings for every test of a sanitizer build.
# The runtime does not follow __tls_get_addr: the thread-local data of a
# library loaded late (libjpeg, which Qt's JPEG plugin loads when a PDF gets
# an image) came to be recorded with a range that LeakSanitizer's tracer died
# scanning at the program's exit ("Tracer caught signal 11").
set(KAV_ASAN_OPTIONS "detect_leaks=1:intercept_tls_get_addr=0:abort_on_error=0:halt_on_error=1")
set(KAV_SANITIZER_ENV)
if(KAV_SANITIZE)
  set(KAV_SANITIZER_ENV
    "ASAN_OPTIONS=${KAV_ASAN_OPTIONS}"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/sanitizers.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
# The SQLite ODBC driver keeps memory of every connection it made, and is
# unloaded before the leaks are counted: telling its leaks by the driver's
# name takes the slow stack unwinder, for the tests that connect through it.
set(KAV_SANITIZER_ODBC_ENV)
if(KAV_SANITIZE)
  set(KAV_SANITIZER_ODBC_ENV "ASAN_OPTIONS=${KAV_ASAN_OPTIONS}:fast_unwind_on_malloc=0")
endif()

# The locale every test runs under, as the users' systems have it: the C
# library's numbers German (the test mains check that the locale took effect),
# the regional settings pinned to de_DE.
set(KAV_TEST_LOCALE_ENV "LC_ALL=de_DE.UTF-8" "LANG=de_DE.UTF-8" "KAV_REGIONAL=de_DE")

# kav_add_gtest(<name> SOURCES ... [LIBS ...] [GUI] [C_LOCALE_TOO] [ENV ...])
# A GoogleTest executable registered with CTest. GUI tests run on Qt's
# offscreen platform. Every test finds the registered servers through the
# program folder's registration file. C_LOCALE_TOO registers the same tests a
# second time as <name>_c_locale, with the C library under C.UTF-8.
function(kav_add_gtest name)
  cmake_parse_arguments(T "GUI;C_LOCALE_TOO" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} kav_gui_test_main)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} kav_unit_test_main)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KAV_TEST_BIN_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set(env
    "KAV_PROGRAM_DIR=${KAV_PROGRAM_DIR}"
    "KAV_REGISTRY=${KAV_PROGRAM_DIR}/kav-servers.reg"
    "KAV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    "KAV_TEST_BIN_DIR=${KAV_TEST_BIN_DIR}"
    "QT_QPA_PLATFORM=offscreen"
    ${KAV_TEST_LOCALE_ENV}
    # The user's data folder (wall sketches, copies of databases): the test's own.
    "XDG_DATA_HOME=${KAV_TEST_BIN_DIR}/benutzer/${name}"
    ${KAV_SANITIZER_ENV}
    ${T_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  if(T_C_LOCALE_TOO)
    kav_add_c_locale_run(${name} ${name})
  endif()
endfunction()

# kav_add_c_locale_run(<test> <command>)
# Registers <test>_c_locale: the command of <test> with its environment, but
# with the C library under C.UTF-8 (the regional settings stay as they are).
function(kav_add_c_locale_run test)
  get_test_property(${test} ENVIRONMENT env)
  get_test_property(${test} TIMEOUT timeout)
  list(FILTER env EXCLUDE REGEX "^(LC_ALL|LANG|XDG_DATA_HOME)=")
  add_test(NAME ${test}_c_locale COMMAND ${ARGN})
  set_tests_properties(${test}_c_locale PROPERTIES TIMEOUT ${timeout} ENVIRONMENT
    "${env};LC_ALL=C.UTF-8;LANG=C.UTF-8;XDG_DATA_HOME=${KAV_TEST_BIN_DIR}/benutzer/${test}_c_locale")
endfunction()

# kav_add_test_part(<test> <part> <filter>)
# Registers <test>_<part>: the program of <test> with its environment (a user
# data folder of its own), running only the tests that the GoogleTest filter
# <filter> names, so that the parts of a long program run side by side.
function(kav_add_test_part test part filter)
  get_test_property(${test} ENVIRONMENT env)
  get_test_property(${test} TIMEOUT timeout)
  list(FILTER env EXCLUDE REGEX "^XDG_DATA_HOME=")
  add_test(NAME ${test}_${part} COMMAND ${test} --gtest_filter=${filter})
  set_tests_properties(${test}_${part} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT
    "${env};XDG_DATA_HOME=${KAV_TEST_BIN_DIR}/benutzer/${test}_${part}")
endfunction()

# kav_server_library(<target> <output name> SOURCES ... [LIBS ...] [DEFINITIONS ...]
#                    [REGISTRY file] [OUTPUT_DIRECTORY dir])
# An in-process automation server: a shared library whose only exports are the
# Dll* entry points. It is registered into the program folder's registration
# file after every build, as an installer would.
function(kav_server_library target output)
  cmake_parse_arguments(S "" "REGISTRY;OUTPUT_DIRECTORY" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  if(NOT S_REGISTRY)
    set(S_REGISTRY ${KAV_PROGRAM_DIR}/kav-servers.reg)
  endif()
  add_library(${target} SHARED ${S_SOURCES})
  if(S_OUTPUT_DIRECTORY)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${S_OUTPUT_DIRECTORY})
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE kav_automation ${S_LIBS})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  if(S_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${S_DEFINITIONS})
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND kavregsvr --registry ${S_REGISTRY} $<TARGET_FILE:${target}>
    COMMENT "Registering ${output}")
  add_dependencies(${target} kavregsvr)
endfunction()

# kav_add_benchmark(<name> SOURCES ... [LIBS ...])
# Benchmarks are built with the project but never run as tests.
function(kav_add_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})  # bench/common
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  if(TARGET benchmark::benchmark)
    target_link_libraries(${name} PRIVATE benchmark::benchmark)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench-bin)
endfunction()

# kav_add_script_test(<name> SCRIPT file EXPECTED file [EXIT_CODE n])
# Runs a kavscript script against the registered servers and compares its
# output with a golden file.
function(kav_add_script_test name)
  cmake_parse_arguments(T "" "SCRIPT;EXPECTED;EXIT_CODE" "ENV" ${ARGN})
  if(NOT DEFINED T_EXIT_CODE)
    set(T_EXIT_CODE 0)
  endif()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kavscript> -DSCRIPT=${T_SCRIPT}
            -DEXPECTED=${T_EXPECTED} -DEXIT_CODE=${T_EXIT_CODE} -P ${CMAKE_SOURCE_DIR}/cmake/RunScriptTest.cmake)
  set(env
    "KAV_PROGRAM_DIR=${KAV_PROGRAM_DIR}"
    "KAV_REGISTRY=${KAV_PROGRAM_DIR}/kav-servers.reg"
    "KAV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    "KAV_TEST_BIN_DIR=${KAV_TEST_BIN_DIR}"
    ${KAV_TEST_LOCALE_ENV}
    # The user's data folder (wall sketches, copies of databases): the test's own.
    "XDG_DATA_HOME=${KAV_TEST_BIN_DIR}/benutzer/${name}"
    ${KAV_SANITIZER_ENV}
    ${T_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 120)
endfunction()
