# One headless library and one widgets library per top-level folder.
# Sources are picked up by glob so that adding a file needs no CMake edit:
#   <folder>/**.cpp except <folder>/ui/**  -> <folder>      (Qt Gui only)
#   <folder>/ui/**.cpp                     -> <folder>_ui   (Qt Widgets)
function(kadrion_folder name)
  cmake_parse_arguments(K "" "" "DEPENDS;UI_DEPENDS;LIBS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(core_sources "")
  set(ui_sources "")
  foreach(f IN LISTS all_sources)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${f})
    if(rel STREQUAL "main.cpp")
      continue()  # a program entry, built by the folder's own add_executable
    elseif(rel MATCHES "^ui/" OR rel MATCHES "/widgets/" OR rel MATCHES "^widgets/")
      list(APPEND ui_sources ${f})
    else()
      list(APPEND core_sources ${f})
    endif()
  endforeach()

  add_library(${name} STATIC ${core_sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui ${K_DEPENDS} ${K_LIBS})

  add_library(${name}_ui STATIC ${ui_sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${name}_ui PUBLIC ${name} Qt6::Widgets Qt6::PrintSupport ${K_UI_DEPENDS})

  # Qt's headers dominate compile time; parse the common ones once per library.
  target_precompile_headers(${name} PRIVATE <QImage> <QString> <QStringList> <QPainter> <vector> <algorithm>)
  target_precompile_headers(${name}_ui PRIVATE <QImage> <QString> <QPainter> <QWidget> <vector>)
endfunction()
