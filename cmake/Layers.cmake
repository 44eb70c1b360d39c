# Who may include what: the one table of the tree's layers. cmake/CheckIncludes.cmake reads it
# and stops the build at an `#include "..."` it does not allow; HACKING.md ("Who may include
# what") says the same in words and must be kept to it. Folders are named from the top of the
# tree; a folder may always include its own files.
#
# qx_layer(FOLDER [MAY folder...] WHY words...): the files of FOLDER may include those of the
# folders after MAY; WHY is the rule as the failure message gives it, its parts joined by blanks.
# qx_layer_exception(FILE INCLUDE): one include that breaks the table, allowed until the code
# it names is moved (say why above it); the check fails once the include is gone, so that the
# exception goes with it.

set(QX_LAYER_FOLDERS)
set(QX_LAYER_EXCEPTIONS)

function(qx_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "MAY;WHY")
    string(JOIN " " why ${arg_WHY})
    set(QX_LAYER_FOLDERS ${QX_LAYER_FOLDERS} ${folder} PARENT_SCOPE)
    set("QX_LAYER_MAY_${folder}" ${arg_MAY} PARENT_SCOPE)
    set("QX_LAYER_WHY_${folder}" "${why}" PARENT_SCOPE)
endfunction()

function(qx_layer_exception file include)
    set(QX_LAYER_EXCEPTIONS ${QX_LAYER_EXCEPTIONS} "${file}|${include}" PARENT_SCOPE)
endfunction()

# The communication layer is split by role; from outside, it is one layer.
set(qx_comm src/comm/prompt src/comm/port src/comm/protocol src/comm/log src/comm/job)
# The features on top of it, which never include each other.
set(qx_features src/monitor src/compare src/line src/view src/app)
# The journal of parameter writes sits beside src/document: it needs only the parameters, and
# whatever writes to a drive (the line's jobs, the features, the command line) may use it.
set(qx_below_features ${qx_comm} src/journal src/document src/params)

qx_layer(src/params
    WHY "src/params is the bottom layer: it includes nothing of ours")
qx_layer(src/document MAY src/params
    WHY "src/document may include src/params only")
qx_layer(src/journal MAY src/params
    WHY "src/journal may include src/params only")

qx_layer(src/comm/prompt MAY src/params
    WHY "src/comm/prompt is the bottom of comm: it may include src/params only")
qx_layer(src/comm/port MAY src/comm/prompt src/document src/params
    WHY "src/comm/port may include src/comm/prompt, src/document and src/params")
qx_layer(src/comm/protocol MAY src/comm/port src/comm/prompt src/document src/params
    WHY "src/comm/protocol may include src/comm/port, src/comm/prompt, src/document and src/params")
qx_layer(src/comm/log MAY src/comm/protocol src/comm/port src/document src/params
    WHY "src/comm/log may include src/comm/protocol, src/comm/port, src/document and src/params")
qx_layer(src/comm/job MAY ${qx_below_features}
    WHY "src/comm/job may include the rest of src/comm, src/journal, src/document and src/params")

foreach(feature ${qx_features})
    qx_layer(${feature} MAY ${qx_below_features}
        WHY "${feature} may include src/comm, src/journal, src/document and src/params;"
            "the features (monitor, compare, line, view, app) never include each other")
endforeach()

# The server in front of a line forwards to the line's jobs and puts its writes on record; the
# command line and the desktop program both serve through it.
qx_layer(src/share MAY src/comm/prompt src/comm/port src/comm/protocol src/comm/job src/journal
                       src/document src/params
    WHY "src/share may include src/comm, src/journal, src/document and src/params")

# The shell seam every window may use; it needs nothing of ours.
qx_layer(src/ui MAY ${qx_below_features}
    WHY "src/ui is the seam every window shares (the shell, the window's side of a line):"
        "it may include src/comm, src/journal, src/document and src/params, never a feature or a"
        "ui folder")

# A window includes its own core folder, what that core folder may include, and the seam;
# only the shell wires the windows of the features together. The journal sits below the features
# (whatever writes to a drive puts it on record) but has a window of its own, as comm has.
set(qx_ui_folders)
foreach(feature src/comm src/journal ${qx_features})
    set(own)
    foreach(folder ${QX_LAYER_FOLDERS})
        if(folder STREQUAL feature OR folder MATCHES "^${feature}/")
            list(APPEND own ${folder} ${QX_LAYER_MAY_${folder}})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES own)
    list(APPEND qx_ui_folders ${feature}/ui)
    if(NOT feature STREQUAL "src/app")
        qx_layer(${feature}/ui MAY ${own} src/ui
            WHY "${feature}/ui may include its own core folder, core folders below it and src/ui;"
                "only src/app/ui includes other ui folders")
    endif()
endforeach()
list(REMOVE_ITEM qx_ui_folders src/app/ui)
qx_layer(src/app/ui MAY ${qx_features} ${qx_below_features} ${qx_ui_folders} src/ui src/share
    WHY "src/app/ui, the shell, may include every core and ui folder, never src/cli or src/sim")

# The drives of a line on a broker: the monitor's poll and values, written as the monitor
# windows show them; above the features, below the command line that runs it.
qx_layer(src/publish MAY src/monitor ${qx_below_features}
    WHY "src/publish may include src/monitor, src/comm, src/journal, src/document and src/params")

# The programs beside the desktop one.
qx_layer(src/cli MAY ${qx_below_features} src/monitor src/compare src/line src/view src/share
                     src/publish src/view/ui src/line/ui src/ui
    WHY "src/cli may include the core folders but src/app, and of the windows only"
        "src/view/ui, src/line/ui and src/ui, for its PDF printouts")
qx_layer(src/sim MAY src/comm/protocol src/comm/port src/params
    WHY "src/sim may include src/comm/protocol (framing, the register map), src/comm/port (the"
        "Modbus TCP frames of its gateway) and src/params only")
qx_layer(bench MAY ${qx_below_features} src/monitor src/compare src/line src/view src/share
                   src/publish
                   src/cli src/sim tests/comm
    WHY "bench may include the core folders but src/app, src/cli, src/sim and the test"
        "servers of tests/comm")
qx_layer(bench/window MAY ${qx_features} ${qx_below_features} ${qx_ui_folders} src/ui src/app/ui
                          src/sim tests/support
    WHY "bench/window, the window's bench, may include what the shell does, src/sim and the"
        "tests' scripted boxes and shell (tests/support)")
qx_layer(fuzz MAY ${qx_below_features}
    WHY "fuzz may include src/comm, src/journal, src/document and src/params, whose readers it"
        "feeds")
