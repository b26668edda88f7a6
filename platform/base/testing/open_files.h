#pragma once
// Whether any process still has a file open: the programs a test started, and the programs they
// started in turn, write to the files they were given until they end. A test that looks at what
// they wrote, or at what they did not do, waits until none holds the file.

#include <filesystem>

namespace vetra::testing {

bool AnyProcessHolds(const std::filesystem::path& file);

}  // namespace vetra::testing
