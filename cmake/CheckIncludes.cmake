# cmake -DROOT=... -DFILE_LIST=... -DCORE_LIST=... [-DSTAMP=...] [-DEXTRA_EXCEPTIONS=...]
#       -P CheckIncludes.cmake
# Stops the build, before anything compiles, when a file breaks one of the two rules of the
# tree's folders, with a message that names the file, the line and the rule:
# - the core (qx_core, the files of CORE_LIST) is plain C++, so that the drive sequences, files
#   and rules build and test without Qt: no Qt header, no Q_OBJECT;
# - every `#include "..."` of the files of FILE_LIST keeps to the layers of cmake/Layers.cmake.
# An include is looked up beside its file first, as the compiler does, then under src/.
# The lists hold one path a line, absolute or from ROOT.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
# Exceptions of a test's own trees, beside the table's ("FILE|INCLUDE", ;-separated).
if(DEFINED EXTRA_EXCEPTIONS)
    list(APPEND QX_LAYER_EXCEPTIONS ${EXTRA_EXCEPTIONS})
endif()

set(kWhere "(HACKING.md, \"Who may include what\")")

function(RelativeToRoot path out)
    cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY ${ROOT} NORMALIZE OUTPUT_VARIABLE absolute)
    cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${ROOT} OUTPUT_VARIABLE relative)
    set(${out} ${relative} PARENT_SCOPE)
endfunction()

function(ReadList listFile out)
    file(STRINGS ${listFile} lines)
    set(files)
    foreach(line ${lines})
        if(NOT line STREQUAL "")
            RelativeToRoot(${line} file)
            list(APPEND files ${file})
        endif()
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# The folder, from ROOT, of the file an include of `file` names.
function(IncludedFolder file include out)
    cmake_path(GET file PARENT_PATH folder)
    if(EXISTS ${ROOT}/${folder}/${include})
        RelativeToRoot(${folder}/${include} target)
    else()
        RelativeToRoot(src/${include} target)
    endif()
    cmake_path(GET target PARENT_PATH targetFolder)
    set(${out} ${targetFolder} PARENT_SCOPE)
endfunction()

ReadList(${CORE_LIST} coreFiles)
ReadList(${FILE_LIST} files)

set(qtOffenders)
foreach(file ${coreFiles})
    file(STRINGS ${ROOT}/${file} hits REGEX "^[ \t]*#[ \t]*include[ \t]*<(Q|qt)[^>]*>|Q_OBJECT")
    if(hits)
        list(GET hits 0 first)
        string(APPEND qtOffenders "  ${file}: ${first}\n")
    endif()
endforeach()

set(layerOffenders)
set(exceptionsSeen)
foreach(file ${files})
    cmake_path(GET file PARENT_PATH folder)
    if(NOT folder IN_LIST QX_LAYER_FOLDERS)
        string(APPEND layerOffenders "  ${file}: ${folder} is in no layer: "
               "give it a row in cmake/Layers.cmake ${kWhere}\n")
        continue()
    endif()
    set(allowed ${folder} ${QX_LAYER_MAY_${folder}})
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" include "${line}")
        IncludedFolder(${file} ${include} target)
        if(target IN_LIST allowed)
            continue()
        endif()
        if("${file}|${include}" IN_LIST QX_LAYER_EXCEPTIONS)
            list(APPEND exceptionsSeen "${file}|${include}")
            continue()
        endif()
        string(APPEND layerOffenders
               "  ${file}: #include \"${include}\": ${QX_LAYER_WHY_${folder}} ${kWhere}\n")
    endforeach()
endforeach()

# An exception whose include has gone would let the same include back in unnoticed.
foreach(exception ${QX_LAYER_EXCEPTIONS})
    string(REPLACE "|" ";" parts "${exception}")
    list(GET parts 0 file)
    list(GET parts 1 include)
    if(file IN_LIST files AND NOT exception IN_LIST exceptionsSeen)
        string(APPEND layerOffenders "  ${file} no longer includes \"${include}\": remove its \
qx_layer_exception from cmake/Layers.cmake\n")
    endif()
endforeach()

set(report)
# Texts, not lists: a rule's sentence may hold a semicolon.
if(qtOffenders)
    string(APPEND report "qx_core is plain C++: a core folder (src/<feature>/) must not use Qt. "
           "Move the window code into src/<feature>/ui/ (HACKING.md, \"Programs and "
           "libraries\"):\n${qtOffenders}")
endif()
if(layerOffenders)
    string(APPEND report "An include crosses the layers of the tree (cmake/Layers.cmake):\n"
           "${layerOffenders}")
endif()
if(report)
    message(FATAL_ERROR "${report}")
endif()
if(STAMP)
    file(WRITE ${STAMP} "")
endif()
