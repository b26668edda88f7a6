#pragma once
// The name a transfer writes under before its file is put in place whole: beside the file, and of
// this transfer alone, so that a reader of the file's own name never sees it half written and two
// transfers of the same file (two pages, two controls of one process) never share one.
#include <string>

namespace savedata {

// "<path>.<process>.<count>.downloading".
std::string PartialPathOf(const std::string& path);

}  // namespace savedata
