#pragma once

#include <string>
#include <string_view>
#include <vector>

class CKestrinDoc;

// Where a command's output file goes. "-" is standard output, as with most tools of the
// system; every other name is saved by the program's own save, which writes through links,
// keeps the file's mode and refuses what is not a regular file.
bool IsStandardOutput(const std::string &path);

// The bytes on standard output or in the file; false after saying why on standard error.
bool WriteOutputFile(const std::string &path, std::string_view bytes);

// The document as a file (its Save) or on standard output; false after saying why.
bool SaveDocumentOutput(CKestrinDoc &doc, const std::string &path);

// Whether the output may be written, asked before the work that makes its bytes: false, after
// saying why on standard error, when it is one of the inputs once every link is followed
// (writing it would destroy a file the command reads) or when a save there cannot begin.
bool CheckOutput(const std::string &output, const std::vector<std::string> &inputs);
