#pragma once

#include <set>
#include <string>
#include <vector>

// A service's options in a file (/etc/qx725/publish-NAME.conf): one KEY=VALUE a line, KEY an
// option's name without its dashes, blank lines and lines starting with # ignored. The file
// becomes the option words it stands for, each value one word as it is written (no quotes,
// no variables, no shell ever sees it), so nothing in the file can become a command. A flag
// (a key of `flags`) takes yes or no.
//
// False with `error` (the file and line) for a line of any other form.
bool ReadPublishConfig(const std::string &path, const std::set<std::string> &flags,
                       std::vector<std::string> &words, std::string &error);
