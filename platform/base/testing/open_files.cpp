#include "platform/base/testing/open_files.h"

#include <system_error>

namespace vetra::testing {

bool AnyProcessHolds(const std::filesystem::path& file)
{
  std::error_code error;
  const std::filesystem::path wanted = std::filesystem::canonical(file, error);
  if (error) return false;
  // Each process's open files are links in /proc/PID/fd; a process that ends meanwhile, or that
  // is not ours to look into, is passed over.
  for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
    std::error_code inner;
    for (const auto& descriptor : std::filesystem::directory_iterator(process.path() / "fd", inner)) {
      std::error_code link;
      if (std::filesystem::read_symlink(descriptor.path(), link) == wanted) return true;
    }
  }
  return false;
}

}  // namespace vetra::testing
