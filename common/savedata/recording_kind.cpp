/*
 * Maps saved-data endings and kind numbers to one fixed table of seven kinds, and formats
 * working-copy names from a kind and a number.
 */
#include "common/savedata/recording_kind.h"

#include <array>

#include "platform/base/text.h"

namespace savedata {
namespace {

// Order matters: KindOfNumber returns the first match, so 4 gives SCN and 5 gives RES. By the last
// field, OSC, IG1 and IG2 share names, RES and DAT share, and SCN and HSN stand alone.
constexpr std::array<RecordingKind, 7> kKinds{{
    {1, "OSC", "%dTemp.Osc", true, 1},
    {2, "IG1", "%dTemp.Ig1", true, 1},
    {3, "IG2", "%dTemp.Ig2", true, 1},
    {4, "SCN", "%dTemp.Scn", true, 4},
    {4, "HSN", "%dTemp.Hsn", true, 5},
    {5, "RES", "%dTemp.Res", false, 6},
    {5, "DAT", "%dTemp.Dat", false, 6},
}};

}  // namespace

std::optional<RecordingKind> KindOfPath(std::string_view path)
{
  // Fewer than three characters have no ending to compare.
  if (path.size() < 3) return std::nullopt;
  const std::string ending = vetra::ToUpperAscii(path.substr(path.size() - 3));
  for (const RecordingKind& kind : kKinds) {
    if (ending == kind.extension) return kind;
  }
  return std::nullopt;
}

std::optional<RecordingKind> KindOfNumber(int number)
{
  for (const RecordingKind& kind : kKinds) {
    if (kind.number == number) return kind;
  }
  return std::nullopt;
}

std::string WorkingCopyName(const RecordingKind& kind, int number)
{
  return vetra::Format(kind.workingCopyFormat, number);
}

std::vector<std::string> NamesSharingNumber(const RecordingKind& kind, int number)
{
  std::vector<std::string> names;
  for (const RecordingKind& other : kKinds) {
    // Extensions are compared by text to leave out the kind itself; SCN and HSN get an empty list.
    if (other.namesShared == kind.namesShared && std::string_view(other.extension) != kind.extension) {
      names.push_back(WorkingCopyName(other, number));
    }
  }
  return names;
}

}  // namespace savedata
