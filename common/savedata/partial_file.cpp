/*
 * Builds a transfer's partial name from the path, process id and a process-wide atomic counter, so
 * no two calls match.
 */
#include "common/savedata/partial_file.h"

#include <unistd.h>

#include <atomic>

namespace savedata {

std::string PartialPathOf(const std::string& path)
{
  static std::atomic<unsigned> count = 0;
  return path + "." + std::to_string(::getpid()) + "." + std::to_string(count++) + ".downloading";
}

}  // namespace savedata
