# vellumet_library(<target> [SHARED] [SERIAL] [DEPS <targets>...])
# Builds every .cpp of the calling folder into one library. The include root is the
# repository root, so sources include "platform/core/cstring.h" and the like.
# Every library is built shared: a static library linked both into a shared library and into
# an executable would exist twice, each copy with its own process-wide state (windows, stock
# objects, class registrations). Loading a library also registers its serializable classes,
# which nothing may refer to; the top CMakeLists.txt links everything with --no-as-needed so
# that such a library is still loaded. SHARED and SERIAL change nothing in how a library is
# built: they say, for the reader, why that library must stay shared (SHARED: it holds
# process-wide state) or must be loaded although nothing refers to it (SERIAL: it registers
# serializable classes).
function(vellumet_library name)
  cmake_parse_arguments(ARG "SHARED;SERIAL" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} SHARED ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # No <target>_EXPORTS macro (nothing reads it): a precompiled header made for one library
  # is then valid for the others of its set.
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  vellumet_batch_sources(${name})
  if("${ARG_DEPS}" MATCHES "Qt6::Widgets")
    vellumet_precompile(${name} qt_widgets ${VELLUMET_PCH_QT} ${VELLUMET_PCH_QT_WIDGETS})
  elseif("${ARG_DEPS}" MATCHES "Qt6::")
    vellumet_precompile(${name} qt_gui ${VELLUMET_PCH_QT})
  endif()
endfunction()

# vellumet_test_area(<area> LIBS <targets>...)
# One GoogleTest executable per area, registered with ctest and labelled by the area.
function(vellumet_test_area area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${area} ${srcs})
  target_link_libraries(test_${area} PRIVATE ${ARG_LIBS} testsupport GTest::gtest GTest::gmock)
  vellumet_batch_sources(test_${area})
  # Position-independent like the test support whose precompiled header every area reuses
  # (Qt asks the same of the areas that use it); GCC ignores a header built otherwise.
  target_compile_options(test_${area} PRIVATE -fPIC)
  vellumet_precompile(test_${area} tests ${VELLUMET_PCH_TESTS})
  add_test(NAME ${area} COMMAND test_${area})
  set_tests_properties(${area} PROPERTIES
    LABELS ${area}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;VELLUMET_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# ---- Build speed -----------------------------------------------------------------------
# A clean build spends most of its time reading the same headers again for every source:
# the class library, Qt and GoogleTest. Unity batches compile several sources of a target
# as one file, so those headers are read once per batch; precompiled headers read Qt and
# GoogleTest once per target. Both are on by default; -DVELLUMET_UNITY=OFF builds one source
# at a time (to see that each source includes what it uses).
option(VELLUMET_UNITY "Compile the sources of each library and test area in unity batches" ON)
set(VELLUMET_UNITY_BATCH_SIZE 8 CACHE STRING "Sources compiled together in one unity batch")
option(VELLUMET_PCH "Precompile Qt for the libraries that use it and GoogleTest for the tests" ON)

# A batch is one translation unit: two sources of a target that define the same file-local
# name (in an anonymous namespace or static) do not compile together, and a header that names
# a type inside a namespace where another source's using-directive makes it ambiguous breaks
# as well. Give file-local helpers names of their own; a target that cannot goes into
# VELLUMET_UNBATCHED_TARGETS and is built one source at a time.
set(VELLUMET_UNBATCHED_TARGETS)

# ccache reuses a compile that includes a precompiled header only when it may ignore the
# header's macros and timestamps (the header is made anew in every build folder), and, when
# it has to preprocess a source, when the preprocessed text names the header.
if(VELLUMET_PCH AND CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_C_COMPILER_LAUNCHER})
  add_compile_options(-fpch-preprocess)
endif()

# A unity batch includes its sources by their full names, so a clone in another folder reaches
# ccache's preprocessed lookup only; there the file names an assertion prints are the one
# difference. Named from the top of the tree, they let clones share compiled objects.
if(CCACHE_PROGRAM)
  add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
endif()

set(VELLUMET_PCH_QT <QColor> <QImage> <QPainter> <QPainterPath> <QRegion> <QString>
  <algorithm> <memory> <vector>)
set(VELLUMET_PCH_QT_WIDGETS <QApplication> <QWidget>)
set(VELLUMET_PCH_TESTS <gtest/gtest.h> <string> <vector>)

# In a batch every source but the first is an included file, so GCC warns about each test
# fixture in an anonymous namespace (-Wsubobject-linkage) although each source has its own.
function(vellumet_batch_sources target)
  if(VELLUMET_UNITY AND NOT target IN_LIST VELLUMET_UNBATCHED_TARGETS)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELLUMET_UNITY_BATCH_SIZE})
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# vellumet_precompile(<target> <set> <headers>...)
# A precompiled header costs as much as compiling several sources, and most window libraries
# and test areas have only a few: the first target of a set (one list of headers) precompiles
# them and every later target of the set reuses that header. A target whose flags do not fit
# the header (-Winvalid-pch says so) reads the headers as text, slower but the same.
function(vellumet_precompile target set)
  if(NOT VELLUMET_PCH)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY VELLUMET_PCH_OWNER_${set})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY VELLUMET_PCH_OWNER_${set} ${target})
  endif()
endfunction()
