# vellumet_library(<target> [SHARED] [SERIAL] [DEPS <targets>...])
# Builds every .cpp of the calling folder into one library. The include root is the
# repository root, so sources include "platform/core/cstring.h" and the like.
# Every library is built shared: a static library linked both into a shared library and into
# an executable would exist twice, each copy with its own process-wide state (windows, stock
# objects, class registrations). Loading a library also registers its serializable classes,
# which nothing refers to and a static link would drop. SHARED and SERIAL say so explicitly.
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
  add_test(NAME ${area} COMMAND test_${area})
  set_tests_properties(${area} PROPERTIES
    LABELS ${area}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1;VELLUMET_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
