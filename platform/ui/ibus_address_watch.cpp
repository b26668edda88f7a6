/*
 * Compares a fresh stat of each watched file (device, inode, size, modification time, or none when
 * absent) with the one from the last look, so appearing, vanishing, rewriting or replacement all
 * count as change.
 */
#include "platform/ui/ibus_address_watch.h"

#include <sys/stat.h>

#include <string>
#include <utility>

namespace vetra::ui {

IBusAddressWatch::IBusAddressWatch(std::vector<std::filesystem::path> files) : m_files(std::move(files))
{
  for (const auto& file : m_files) m_seen.push_back(Look(file));
}

bool IBusAddressWatch::Changed()
{
  bool changed = false;
  // Every file is looked at even after one differs, so each stored look stays current for the next
  // call.
  for (std::size_t i = 0; i < m_files.size(); ++i) {
    std::optional<Seen> now = Look(m_files[i]);
    if (now != m_seen[i]) changed = true;
    m_seen[i] = std::move(now);
  }
  return changed;
}

std::optional<IBusAddressWatch::Seen> IBusAddressWatch::Look(const std::filesystem::path& file)
{
  struct stat info {};
  // A failed stat is kept as no look, equal to any later failure.
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  return Seen{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

std::optional<std::filesystem::path> IBusAddressWatch::SocketOf(std::string_view address)
{
  constexpr std::string_view kPath = "unix:path=";
  if (address.substr(0, kPath.size()) != kPath) return std::nullopt;
  std::string_view path = address.substr(kPath.size());
  // Only the text up to the first comma is kept: "unix:path=/tmp/s,guid=x" gives "/tmp/s".
  path = path.substr(0, path.find(','));
  // An escaped path (%xx) is not read here: such an address counts as reachable, as before.
  if (path.empty() || path.find('%') != std::string_view::npos) return std::nullopt;
  return std::filesystem::path(std::string(path));
}

}  // namespace vetra::ui
