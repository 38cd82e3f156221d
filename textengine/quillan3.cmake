# libquillan3, the text library: formatting (format/) and display, fonts, language modules and
# start-up (display/). Shared, like platform_core, so that the program and the library use one
# set of global memory handles and one profile; it loads the language modules with dlopen.
file(GLOB quillan3_srcs CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/format/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/display/*.cpp)
file(GLOB quillan3_hdrs CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/format/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/display/*.h)
add_library(quillan3 SHARED ${quillan3_srcs} ${quillan3_hdrs})
set_target_properties(quillan3 PROPERTIES OUTPUT_NAME quillan3)
target_include_directories(quillan3 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quillan3 PUBLIC platform_core platform_gdi platform_ui outside_quillanrecords outside_quillan1 outside_quillan2 PRIVATE ${CMAKE_DL_LIBS})
vellumet_batch_sources(quillan3)
