# Helpers shared by every folder of the tree.
#
#   kavlo_library(<name> [WIDGETS] [SOURCES f...] [DEPS t...] [OPTIONAL_DEPS t...])
#     One static library per folder, alias kavlo::<name>. Without SOURCES it takes the
#     folder's own *.cpp files. A core library links Qt Core only; WIDGETS marks a ui/
#     library, which may link Qt Widgets. OPTIONAL_DEPS are linked when the target exists
#     (a folder defined earlier in the layer order), so folders can grow in any order.
#
#   kavlo_test(<name> [WIDGETS] [SOURCES f...] [DEPS t...] [PARTS filter...])
#     One GoogleTest executable, discovered by CTest and run offscreen.
#
#   kavlo_benchmark(<name> [SOURCES f...] [DEPS t...])

# KAVLO_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/test --sanitize uses its own build folder for it). Undefined behaviour stops the
# process so that a finding fails its test; leak checking is left out.
option(KAVLO_SANITIZE "Build with address and undefined behaviour sanitizers" OFF)

# KAVLO_CI_BUILD makes a clean build cheap, for the continuous-integration runs: each target's
# sources are compiled together in batches (KAVLO_UNITY), and nobody reads debug information
# there, so there is none, except the line tables the sanitizers' reports need. A developer's
# build keeps one compiled unit per source, so a change recompiles one file.
option(KAVLO_CI_BUILD "Build for a continuous-integration run: batched sources, no debug information" OFF)
if(KAVLO_CI_BUILD)
  set(_kavlo_unity_default ON)
else()
  set(_kavlo_unity_default OFF)
endif()
option(KAVLO_UNITY "Compile each target's sources together in batches" ${_kavlo_unity_default})
set(KAVLO_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch when KAVLO_UNITY is on")

# The CI build only runs the suite: -O1 compiles a quarter faster than -O2 and runs the tests
# as well. Developers' builds and scripts/run keep -O2, and the benchmarks are measured there.
if(KAVLO_CI_BUILD AND NOT KAVLO_SANITIZE)
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g0 -DNDEBUG")
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g0 -DNDEBUG")
endif()

# mold links the many test programs in a fraction of the default linker's time.
find_program(KAVLO_MOLD mold)
if(KAVLO_MOLD)
  # Segments on pages of their own: some layouts otherwise give a read-only-after-relocation
  # range that does not start on a page, and the program then fails to load.
  add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()
set(KAVLO_TEST_ENV "QT_QPA_PLATFORM=offscreen;KAVLO_SOURCE_DIR=${CMAKE_SOURCE_DIR};KAVLO_BINARY_DIR=${CMAKE_BINARY_DIR}")
if(KAVLO_SANITIZE)
  # Without optimisation: the instrumented build costs 30 % less CPU than at -O1, and the suite
  # then takes 40 % longer, much less than that saves.
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O0 -g1 -DNDEBUG")
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O0 -g1 -DNDEBUG")
  # The line tables are compressed, in the objects and in the programs: uncompressed, the
  # sanitized test programs took 8 GB of disk, more than a CI machine may have free.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer -gz)
  add_link_options(-fsanitize=address,undefined -Wl,--compress-debug-sections=zlib)
  string(APPEND KAVLO_TEST_ENV ";ASAN_OPTIONS=detect_leaks=0"
                               ";UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endif()

set(KAVLO_WARNINGS -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
if(KAVLO_UNITY)
  # A batch includes each source, so GCC takes a source's own classes for a header's and warns
  # when they hold a type of that source's anonymous namespace; compiled alone they are fine.
  list(APPEND KAVLO_WARNINGS -Wno-subobject-linkage)
endif()
# The tree builds without a warning; every build keeps it so, failing on a new one, so that a
# warning the plain build would only print cannot reach CI's batched build, where it fails.
list(APPEND KAVLO_WARNINGS -Werror)

# Two precompiled headers serve the whole tree (core and widgets); every target reuses one
# of them instead of compiling its own.
add_library(kavlo_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_core.cpp)
target_link_libraries(kavlo_pch_core PUBLIC Qt6::Core)
target_compile_options(kavlo_pch_core PRIVATE ${KAVLO_WARNINGS})
target_precompile_headers(kavlo_pch_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
set_target_properties(kavlo_pch_core PROPERTIES AUTOMOC OFF)

add_library(kavlo_pch_widgets STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_widgets.cpp)
target_link_libraries(kavlo_pch_widgets PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
target_compile_options(kavlo_pch_widgets PRIVATE ${KAVLO_WARNINGS})
target_precompile_headers(kavlo_pch_widgets PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_widgets.h)
set_target_properties(kavlo_pch_widgets PROPERTIES AUTOMOC OFF)

# In the CI build the tests' own sources compile without optimisation: that halves their compile
# time, while the libraries they check keep -O1. GCC takes a precompiled header only at the
# optimisation level it was made with, so the tests get a pair of their own. (The sanitized build
# compiles everything without optimisation and needs no second pair.)
set(KAVLO_TEST_PCH_SUFFIX "")
set(KAVLO_TESTS_UNOPTIMISED OFF)
if(KAVLO_CI_BUILD AND NOT KAVLO_SANITIZE)
  set(KAVLO_TESTS_UNOPTIMISED ON)
endif()
if(KAVLO_TESTS_UNOPTIMISED)
  set(KAVLO_TEST_PCH_SUFFIX _test)
  add_library(kavlo_pch_core_test STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_core.cpp)
  target_link_libraries(kavlo_pch_core_test PUBLIC Qt6::Core)
  target_compile_options(kavlo_pch_core_test PRIVATE ${KAVLO_WARNINGS} -O0)
  target_precompile_headers(kavlo_pch_core_test PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
  set_target_properties(kavlo_pch_core_test PROPERTIES AUTOMOC OFF)

  add_library(kavlo_pch_widgets_test STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_widgets.cpp)
  target_link_libraries(kavlo_pch_widgets_test PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
  target_compile_options(kavlo_pch_widgets_test PRIVATE ${KAVLO_WARNINGS} -O0)
  target_precompile_headers(kavlo_pch_widgets_test PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_widgets.h)
  set_target_properties(kavlo_pch_widgets_test PROPERTIES AUTOMOC OFF)
endif()

# Qt's moc step does not notice on its own that a glob brought in a new header (its depfile
# lists only the headers it saw last time), so when a target's source list changes its moc
# stamp is removed and the step runs again.
function(_kavlo_autogen_follows_sources tgt)
  get_target_property(_srcs ${tgt} SOURCES)
  list(SORT _srcs)
  string(REPLACE ";" "\n" _content "${_srcs}")
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${tgt}_sources.txt)
  set(_old "")
  if(EXISTS ${_list})
    file(READ ${_list} _old)
  endif()
  if(NOT _old STREQUAL _content)
    file(WRITE ${_list} "${_content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${tgt}_autogen/timestamp)
  endif()
endfunction()

# In a CI build (always clean) a target none of whose sources declares a Qt meta-object gets no
# moc step: its generated file would be empty, yet compiled with the precompiled header, which
# costs seconds each for most targets of the tree. A developer's build keeps the moc step
# everywhere, so that a class gaining Q_OBJECT needs no new configure.
function(_kavlo_moc_only_where_needed tgt)
  if(NOT KAVLO_CI_BUILD)
    return()
  endif()
  get_target_property(_srcs ${tgt} SOURCES)
  get_target_property(_dir ${tgt} SOURCE_DIR)
  foreach(_s ${_srcs})
    if(NOT IS_ABSOLUTE ${_s})
      set(_s ${_dir}/${_s})
    endif()
    # moc also reads the header beside each source.
    string(REGEX REPLACE "\\.[^./]*$" ".h" _h ${_s})
    foreach(_f ${_s} ${_h})
      if(EXISTS ${_f})
        file(STRINGS ${_f} _hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(_hits)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${tgt} PROPERTIES AUTOMOC OFF)
endfunction()

# A third argument TEST marks the tests' own code (test programs, fixtures, mains).
function(_kavlo_setup_target tgt widgets)
  _kavlo_autogen_follows_sources(${tgt})
  _kavlo_moc_only_where_needed(${tgt})
  if(KAVLO_UNITY)
    set_target_properties(${tgt} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KAVLO_UNITY_BATCH_SIZE})
  endif()
  target_compile_options(${tgt} PRIVATE ${KAVLO_WARNINGS})
  set(_pch "")
  if(ARGV2 STREQUAL "TEST")
    set(_pch ${KAVLO_TEST_PCH_SUFFIX})
    if(KAVLO_TESTS_UNOPTIMISED)
      target_compile_options(${tgt} PRIVATE -O0)
    endif()
  endif()
  if(widgets)
    target_link_libraries(${tgt} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
    target_precompile_headers(${tgt} REUSE_FROM kavlo_pch_widgets${_pch})
  else()
    target_link_libraries(${tgt} PUBLIC Qt6::Core)
    target_precompile_headers(${tgt} REUSE_FROM kavlo_pch_core${_pch})
  endif()
endfunction()

function(kavlo_library name)
  cmake_parse_arguments(K "WIDGETS" "" "SOURCES;DEPS;OPTIONAL_DEPS" ${ARGN})
  foreach(_o ${K_OPTIONAL_DEPS})
    if(TARGET ${_o})
      list(APPEND K_DEPS ${_o})
    endif()
  endforeach()
  if(NOT K_SOURCES)
    file(GLOB K_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_library(kavlo_${name} STATIC ${K_SOURCES})
  add_library(kavlo::${name} ALIAS kavlo_${name})
  target_include_directories(kavlo_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(kavlo_${name} PUBLIC ${K_DEPS})
  _kavlo_setup_target(kavlo_${name} "${K_WIDGETS}")
endfunction()

# CI's sanitized build can link the test programs from the objects the normal CI build compiled
# (KAVLO_TEST_OBJECTS_FROM names that build's folder) instead of compiling the tests a second
# time: that was half of the sanitized build. The libraries under test, the test fixtures and the
# test mains are still compiled with the sanitizers here; the tests' own code is not checked by them.
set(KAVLO_TEST_OBJECTS_FROM "" CACHE PATH "Normal build whose test objects the sanitized build links")
function(_kavlo_test_from_objects name)
  file(RELATIVE_PATH _rel ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  file(GLOB_RECURSE _objs ${KAVLO_TEST_OBJECTS_FROM}/${_rel}/CMakeFiles/test_${name}.dir/*.o)
  if(NOT _objs)
    message(FATAL_ERROR "test_${name}: no objects in ${KAVLO_TEST_OBJECTS_FROM}/${_rel}: build that folder first")
  endif()
  set_source_files_properties(${_objs} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_executable(test_${name} ${_objs})
  set_target_properties(test_${name} PROPERTIES LINKER_LANGUAGE CXX AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()

function(kavlo_test name)
  # OWN_MAIN: the test brings its own main (one that needs its own application object).
  # PARTS: gtest filters; in the CI build each part runs as a test of its own (the rest as one more),
  # so that a long program does not run alone at the end of the suite.
  cmake_parse_arguments(K "WIDGETS;OWN_MAIN" "" "SOURCES;DEPS;OPTIONAL_DEPS;PARTS" ${ARGN})
  foreach(_o ${K_OPTIONAL_DEPS})
    if(TARGET ${_o})
      list(APPEND K_DEPS ${_o})
    endif()
  endforeach()
  if(NOT K_SOURCES)
    file(GLOB K_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(KAVLO_TEST_OBJECTS_FROM)
    _kavlo_test_from_objects(${name})
  else()
    add_executable(test_${name} ${K_SOURCES})
  endif()
  if(K_OWN_MAIN)
  elseif(K_WIDGETS)
    target_link_libraries(test_${name} PRIVATE kavlo::test_main_gui)
  else()
    target_link_libraries(test_${name} PRIVATE kavlo::test_main_core)
  endif()
  target_link_libraries(test_${name} PRIVATE ${K_DEPS} kavlo::test_support GTest::gtest GTest::gmock Qt6::Test)
  if(KAVLO_TEST_OBJECTS_FROM)
    target_link_libraries(test_${name} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
  else()
    _kavlo_setup_target(test_${name} "${K_WIDGETS}" TEST)
  endif()
  # Tests of the core libraries (no widgets) carry the label "core", so a run can build and
  # run them first (target kavlo_core_tests, ctest -L core).
  if(K_WIDGETS)
    set(_label ui)
  else()
    set(_label core)
    set_property(GLOBAL APPEND PROPERTY KAVLO_CORE_TESTS test_${name})
  endif()
  if(KAVLO_CI_BUILD)
    # CI runs each test program once, all its tests in one process: starting a process per test
    # (and, in the sanitized build, mapping the sanitizers' shadow memory each time) cost an
    # eighth of the sanitized suite. The window tests run longest, so they start first.
    set(_tests "")
    set(_done "")
    set(_i 0)
    foreach(_part ${K_PARTS})
      math(EXPR _i "${_i} + 1")
      if(_done)
        set(_filter "${_part}-${_done}")
        string(APPEND _done ":${_part}")
      else()
        set(_filter "${_part}")
        set(_done "${_part}")
      endif()
      add_test(NAME test_${name}_${_i} COMMAND test_${name} --gtest_filter=${_filter})
      list(APPEND _tests test_${name}_${_i})
    endforeach()
    if(_done)
      add_test(NAME test_${name} COMMAND test_${name} --gtest_filter=-${_done})
    else()
      add_test(NAME test_${name} COMMAND test_${name})
    endif()
    list(APPEND _tests test_${name})
    if(K_WIDGETS)
      set(_cost 100)
    else()
      set(_cost 10)
    endif()
    set_tests_properties(${_tests} PROPERTIES ENVIRONMENT "${KAVLO_TEST_ENV}" TIMEOUT 2400
                         LABELS ${_label} COST ${_cost})
  else()
    # A program's tests share the settings file beside the program, so they run one at a time
    # (each still in a process of its own); different programs run side by side.
    gtest_discover_tests(test_${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "${KAVLO_TEST_ENV}"
                 TIMEOUT 300
                 RESOURCE_LOCK test_${name}
                 LABELS ${_label})
  endif()
endfunction()

function(kavlo_benchmark name)
  cmake_parse_arguments(K "WIDGETS" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${K_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${K_DEPS} benchmark::benchmark)
  _kavlo_setup_target(bench_${name} "${K_WIDGETS}")
endfunction()

# Adds each listed subfolder that exists, so a folder can join the tree by being created.
macro(kavlo_subdirs)
  foreach(_d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/CMakeLists.txt)
      add_subdirectory(${_d})
    endif()
  endforeach()
endmacro()
