# cmake -DSOURCE_DIR=... -DWORK=... -P CheckIncludesTest.cmake
# Runs the build's include check (cmake/CheckIncludes.cmake with the tree's own table,
# cmake/Layers.cmake) on small trees in WORK: a tree that keeps to the layers passes, and each
# tree with one forbidden include fails with the line that names the file, the include and the
# rule.
cmake_minimum_required(VERSION 3.20)

set(kWhere "(HACKING.md, \"Who may include what\")")
set(failures "")

function(WriteTree tree files)
    file(REMOVE_RECURSE ${tree})
    set(all)
    set(core)
    list(LENGTH files count)
    math(EXPR last "${count} - 1")
    foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET files ${i} path)
        list(GET files ${j} include)
        if(include STREQUAL "-")
            file(WRITE ${tree}/${path} "#pragma once\n")
        else()
            file(WRITE ${tree}/${path} "#pragma once\n\n${include}\n")
        endif()
        list(APPEND all ${path})
        # What the top CMakeLists.txt compiles into qx_core.
        if(path MATCHES "^src/" AND NOT path MATCHES "/ui/|^src/(cli|sim|ui)/")
            list(APPEND core ${path})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES all)
    list(REMOVE_DUPLICATES core)
    string(REPLACE ";" "\n" all "${all}")
    string(REPLACE ";" "\n" core "${core}")
    file(WRITE ${tree}/files.txt "${all}\n")
    file(WRITE ${tree}/core.txt "${core}\n")
endfunction()

# The files every tree has: one a layer, each including what its layer allows (a table too
# strict fails here), and one include that the trees' own exception allows.
set(kClean
    src/params/Codec.h -
    src/document/Doc.h "#include \"params/Codec.h\""
    src/comm/prompt/Prompts.h "#include \"params/Codec.h\""
    src/comm/port/Port.h "#include \"comm/prompt/Prompts.h\""
    src/comm/protocol/Protocol.h "#include \"comm/port/Port.h\""
    src/comm/log/Log.h "#include \"comm/protocol/Protocol.h\""
    src/comm/job/Job.h "#include \"comm/log/Log.h\""
    src/comm/job/IdleLinkCheck.h "#include \"comm/job/Job.h\""
    src/comm/protocol/DriveProtocol.cpp "#include \"comm/job/IdleLinkCheck.h\""
    src/line/Line.h "#include \"comm/job/Job.h\""
    src/view/View.h "#include \"document/Doc.h\""
    src/ui/PrintDrawing.h -
    src/line/ui/LineWindow.h "#include \"line/Line.h\"\n#include \"ui/PrintDrawing.h\""
    src/view/ui/Grid.h "#include \"view/View.h\""
    src/app/ui/Frame.cpp "#include \"view/ui/Grid.h\"\n#include \"line/ui/LineWindow.h\""
    src/cli/Pdf.cpp "#include \"view/ui/Grid.h\""
    src/sim/Bus.h "#include \"comm/protocol/Protocol.h\""
    bench/Bench.h -
    bench/Bench.cpp "#include \"Bench.h\"\n#include \"../tests/comm/Server.h\""
    bench/SimBench.cpp "#include \"sim/Bus.h\"")

# One tree: the clean files and `file` with `include` ("-" for none, or to leave a clean file
# without its include). With no more arguments the check must pass; otherwise it must fail and
# say them, joined by blanks.
function(Case name file include)
    string(JOIN " " expected ${ARGN})
    set(tree ${WORK}/${name})
    set(files ${kClean})
    if(NOT file STREQUAL "-")
        list(APPEND files ${file} ${include})
    endif()
    WriteTree(${tree} "${files}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${tree} -DFILE_LIST=${tree}/files.txt
                            -DCORE_LIST=${tree}/core.txt
                            "-DEXTRA_EXCEPTIONS=src/comm/protocol/DriveProtocol.cpp|comm/job/IdleLinkCheck.h"
                            -P ${SOURCE_DIR}/cmake/CheckIncludes.cmake
                    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
    # CMake indents and wraps a fatal message: compare the words.
    string(REGEX REPLACE "[ \t\n]+" " " words "${output}")
    string(REGEX REPLACE "[ \t\n]+" " " expectedWords "${expected}")
    if(expected STREQUAL "")
        if(NOT result EQUAL 0)
            string(APPEND failures "${name}: the check failed a clean tree:\n${output}\n")
        endif()
    else()
        string(FIND "${words}" "${expectedWords}" at)
        if(result EQUAL 0 OR at EQUAL -1)
            string(APPEND failures "${name}: expected a failure saying\n  ${expected}\n"
                   "got (${result}):\n${output}\n")
        endif()
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()

Case(Clean - -)
Case(UiIncludesAnotherUi src/line/ui/Report.cpp "#include \"view/ui/Grid.h\""
     "src/line/ui/Report.cpp: #include \"view/ui/Grid.h\": src/line/ui may include its own"
     "core folder, core folders below it and src/ui\; only src/app/ui includes other ui folders"
     "${kWhere}")
Case(BottomIncludesUp src/params/Texts.h "#include \"document/Doc.h\""
     "src/params/Texts.h: #include \"document/Doc.h\": src/params is the bottom layer: it"
     "includes nothing of ours ${kWhere}")
Case(FeatureIncludesFeature src/view/Spread.h "#include \"line/Line.h\""
     "src/view/Spread.h: #include \"line/Line.h\": src/view may include src/comm, src/journal,"
     "src/document and src/params\; the features (monitor, compare, line, view, app) never include each other"
     "${kWhere}")
Case(JournalIncludesDocument src/journal/Store.h "#include \"document/Doc.h\""
     "src/journal/Store.h: #include \"document/Doc.h\": src/journal may include src/params"
     "only ${kWhere}")
Case(CommRoleIncludesUp src/comm/port/Tty.h "#include \"comm/protocol/Protocol.h\""
     "src/comm/port/Tty.h: #include \"comm/protocol/Protocol.h\": src/comm/port may include"
     "src/comm/prompt, src/document and src/params ${kWhere}")
Case(CoreIncludesUi src/line/Session.h "#include \"ui/PrintDrawing.h\""
     "src/line/Session.h: #include \"ui/PrintDrawing.h\": src/line may include")
Case(SimIncludesJob src/sim/Drive.cpp "#include \"comm/job/Job.h\""
     "src/sim/Drive.cpp: #include \"comm/job/Job.h\": src/sim may include src/comm/protocol")
Case(BenchReachesOutside bench/Rig.cpp "#include \"../tests/support/Temp.h\""
     "bench/Rig.cpp: #include \"../tests/support/Temp.h\": bench may include")
Case(FolderInNoLayer src/gauge/Gauge.h "#include \"params/Codec.h\""
     "src/gauge/Gauge.h: src/gauge is in no layer: give it a row in cmake/Layers.cmake")
Case(QtInCore src/document/Saver.h "#include <QFile>"
     "qx_core is plain C++: a core folder (src/<feature>/) must not use Qt. Move the window code"
     "into src/<feature>/ui/ (HACKING.md, \"Programs and libraries\"):"
     "src/document/Saver.h: #include <QFile>")
Case(ExceptionGone src/comm/protocol/DriveProtocol.cpp -
     "src/comm/protocol/DriveProtocol.cpp no longer includes \"comm/job/IdleLinkCheck.h\":"
     "remove its qx_layer_exception from cmake/Layers.cmake")
Case(ExceptedIncludeElsewhere src/comm/protocol/Framing.cpp "#include \"comm/job/IdleLinkCheck.h\""
     "src/comm/protocol/Framing.cpp: #include \"comm/job/IdleLinkCheck.h\": src/comm/protocol"
     "may include")
file(REMOVE_RECURSE ${WORK})

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
