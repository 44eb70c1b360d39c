# cmake -DFILE_LIST=... -DSTAMP=... -P CheckCoreIsPlain.cmake
# Fails when a file of a core folder includes a Qt header or declares a Qt object. The core
# (qx_core) is plain C++ so that the drive sequences, files and rules build and test without Qt;
# windows belong in a ui/ folder beside it (src/<feature>/ui/).
file(STRINGS ${FILE_LIST} files)
set(offenders)
foreach(f ${files})
    if(f STREQUAL "")
        continue()
    endif()
    file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*<(Q|qt)[^>]*>|Q_OBJECT")
    if(hits)
        list(GET hits 0 first)
        list(APPEND offenders "  ${f}: ${first}")
    endif()
endforeach()
if(offenders)
    string(REPLACE ";" "\n" lines "${offenders}")
    message(FATAL_ERROR "qx_core is plain C++: a core folder (src/<feature>/) must not use Qt. "
        "Move the window code into src/<feature>/ui/ (see HACKING.md, \"Folders and libraries\"):\n${lines}")
endif()
file(WRITE ${STAMP} "")
