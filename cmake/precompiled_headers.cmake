# Precompiled headers. A library with many sources compiles them against one
# precompiled header of the standard library headers most of them include;
# the Qt layer adds the Qt Widgets headers it uses. Set
# CMAKE_DISABLE_PRECOMPILE_HEADERS=ON to build without them (for instance to
# check that every source includes what it uses).
set(VESK_STD_PCH_HEADERS
  <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <optional> <string>
  <string_view> <vector>)
set(VESK_QT_PCH_HEADERS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QImage> <QLabel> <QLineEdit> <QMdiArea>
  <QMenu> <QMouseEvent> <QPainter> <QPointer> <QPushButton> <QScrollBar> <QTimer> <QWidget>)

# Below this many C++ sources, making the header costs more than it saves.
set(VESK_PCH_MIN_SOURCES 6)

# vesk_precompile_headers(<target>... [QT]): each existing target with enough
# sources gets its own precompiled header (standard library, and Qt with QT).
function(vesk_precompile_headers)
  cmake_parse_arguments(PCH "QT" "" "" ${ARGN})
  set(headers ${VESK_STD_PCH_HEADERS})
  if(PCH_QT)
    list(APPEND headers ${VESK_QT_PCH_HEADERS})
  endif()
  foreach(target ${PCH_UNPARSED_ARGUMENTS})
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count GREATER_EQUAL VESK_PCH_MIN_SOURCES)
      target_precompile_headers(${target} PRIVATE ${headers})
    endif()
  endforeach()
endfunction()
