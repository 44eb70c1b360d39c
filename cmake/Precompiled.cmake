# Precompiled headers: most of a translation unit's compile time here goes to the standard, Qt,
# JSON and GoogleTest headers, the same in every file of a target. Each target gets one header
# of what its files share; the sources still include what they use, so a build without
# precompiled headers (CMAKE_DISABLE_PRECOMPILE_HEADERS=ON) and clang-tidy see the same code.
set(QX_PCH_STANDARD
    <algorithm> <array> <chrono> <cstdint> <cstring> <functional> <map> <memory> <optional>
    <set> <string> <string_view> <utility> <vector>)

# qx_precompile(TARGET [JSON] [QT] [GTEST]): the standard headers and those named.
function(qx_precompile target)
    cmake_parse_arguments(PCH "JSON;QT;GTEST" "" "" ${ARGN})
    set(headers ${QX_PCH_STANDARD})
    if(PCH_JSON)
        list(APPEND headers <nlohmann/json.hpp>)
    endif()
    if(PCH_QT)
        # The Qt headers most of the windows use, not whole modules: a module's header makes a
        # precompiled header of hundreds of megabytes that every compile of the target reads.
        list(APPEND headers <QApplication> <QWidget> <QDialog> <QPushButton> <QComboBox>
             <QLineEdit> <QLabel> <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QCheckBox>
             <QGroupBox> <QAction> <QPainter> <QString> <QDir> <QFileInfo> <QTimer>
             <QTableWidget> <QHeaderView> <QScrollBar> <QKeyEvent> <QPointer>)
    endif()
    if(PCH_GTEST)
        list(APPEND headers <gtest/gtest.h>)
        if(PCH_QT)
            list(APPEND headers <QTest>)
        endif()
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
