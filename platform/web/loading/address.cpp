/*
 * Sorts an address into an http URL, a file or an unsupported scheme, splits URLs into protocol,
 * host, port, path, query and fragment, and resolves a relative address against a base. Every
 * function branches on the same question: does the text start with a scheme, or is it a local path
 * with a drive letter or a leading slash? HasScheme settles this, and it needs at least two
 * letters before the colon, so "C:" reads as a drive. File URLs are turned into paths by
 * FileUrlPath and PercentDecoded before MapPath is applied.
 */
#include "platform/web/loading/address.h"

#include "platform/base/drive.h"
#include "platform/base/text.h"

namespace vetra::web {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// "scheme:" of two letters or more (a single letter is a drive).
bool HasScheme(std::string_view text)
{
  const auto colon = text.find(':');
  // "C:\a" has its colon at index 1, so it counts as a drive and not as a scheme.
  if (colon == std::string_view::npos || colon < 2) return false;
  for (char c : text.substr(0, colon)) {
    // Any other character before the colon, such as a slash in "a/b:c", means there is no scheme.
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '-' || c == '.')) return false;
  }
  return true;
}

// The path of a file: URL: "file:///C:/a", "file://c:\a", "file:C:\a", "file:///home/a".
std::string FileUrlPath(std::string_view url)
{
  // Skips "file:". ClassifyAddress has already checked that prefix.
  std::string_view rest = url.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    // Only nine characters are removed, so the slash stays: "localhost/C:/a" becomes "/C:/a",
    // which the drive check below then trims.
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
  }
  std::string path = PercentDecoded(rest);
  // "/C:/a" is a drive path written as URL path.
  if (path.size() >= 3 && path[0] == '/' && HasDriveLetter(std::string_view(path).substr(1))) path.erase(0, 1);
  return path;
}

}  // namespace

std::string PercentDecoded(std::string_view text)
{
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto hex = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    // A '%' needs two hex digits after it, or it is kept as it is. "a%20b" gives "a b", while
    // "%zz" and a "%4" at the end are left unchanged.
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

PageAddress ClassifyAddress(std::string_view address)
{
  PageAddress result;
  std::string_view text = address;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  // An empty or all-blank address returns the default-constructed result.
  if (text.empty()) return result;
  if (StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://")) {
    result.kind = AddressKind::Http;
    result.url = std::string(text);
    return result;
  }
  if (StartsWithNoCase(text, "file:")) {
    result.kind = AddressKind::File;
    result.localPath = MapPath(FileUrlPath(text));
    return result;
  }
  // Any other scheme, for example "mailto:x", is kept as a URL and marked unsupported.
  if (HasScheme(text)) {
    result.kind = AddressKind::Unsupported;
    result.url = std::string(text);
    return result;
  }
  // Everything else, such as "C:\a" or "/home/a", is treated as a local path.
  result.kind = AddressKind::File;
  result.localPath = MapPath(text);
  return result;
}

UrlParts SplitUrl(std::string_view address)
{
  UrlParts parts;
  std::string_view rest = address;
  // The fragment is split off first, so a '?' inside it stays in the hash: "a#x?y" gives the hash
  // "#x?y".
  if (const auto hashAt = rest.find('#'); hashAt != std::string_view::npos) {
    parts.hash = std::string(rest.substr(hashAt));
    rest = rest.substr(0, hashAt);
  }
  if (const auto queryAt = rest.find('?'); queryAt != std::string_view::npos) {
    parts.search = std::string(rest.substr(queryAt));
    rest = rest.substr(0, queryAt);
  }
  const bool http = StartsWithNoCase(rest, "http://") || StartsWithNoCase(rest, "https://");
  if (!http) {
    // For file URLs and plain paths the protocol is "file:". The pathname is the whole remaining
    // text, with any scheme left in it.
    parts.protocol = StartsWithNoCase(rest, "file:") || !HasScheme(rest)
                         ? "file:"
                         : ToLowerAscii(rest.substr(0, rest.find(':') + 1));
    parts.pathname = std::string(rest);
    return parts;
  }
  const auto colon = rest.find(':');
  parts.protocol = ToLowerAscii(rest.substr(0, colon + 1));
  // Skips the "://" that follows the scheme.
  rest.remove_prefix(colon + 3);
  const auto pathAt = rest.find('/');
  std::string_view authority = rest.substr(0, pathAt);
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  parts.host = ToLowerAscii(authority);
  const auto portAt = parts.host.rfind(':');
  // If the last colon comes before a ']', it is part of a bracketed host. "[::1]" has no port,
  // while "[::1]:8080" has the port 8080.
  const bool hasPort = portAt != std::string::npos && parts.host.find(']', portAt) == std::string::npos;
  parts.hostname = hasPort ? parts.host.substr(0, portAt) : parts.host;
  parts.port = hasPort ? parts.host.substr(portAt + 1) : std::string();
  parts.pathname = pathAt == std::string_view::npos ? std::string("/") : std::string(rest.substr(pathAt));
  return parts;
}

std::string CombineAddress(std::string_view base, std::string_view relative)
{
  if (relative.empty()) return std::string(base);
  // A relative address that has its own scheme or drive replaces the base.
  if (HasScheme(relative) || HasDriveLetter(relative)) return std::string(relative);
  // A part of the same page ("#part"), or the same page asked with another query ("?q=2").
  if (relative.front() == '#') return std::string(base.substr(0, base.find('#'))) + std::string(relative);
  if (relative.front() == '?' && HasScheme(base)) {
    return std::string(base.substr(0, base.find_first_of("?#"))) + std::string(relative);
  }
  const bool baseIsUrl = HasScheme(base);
  if (baseIsUrl && relative.starts_with("//")) {
    return std::string(base.substr(0, base.find(':') + 1)) + std::string(relative);
  }
  if (relative.front() == '/' || relative.front() == '\\') {
    if (!baseIsUrl) {
      // A rooted path stays on the base's drive; a Linux path stands as it is.
      return HasDriveLetter(base) ? std::string(base.substr(0, 2)) + std::string(relative)
                                  : std::string(relative);
    }
    const auto hostStart = base.find("//");
    const auto pathStart = hostStart == std::string_view::npos ? std::string_view::npos : base.find('/', hostStart + 2);
    return std::string(base.substr(0, pathStart)) + std::string(relative);
  }
  // Relative to the base's folder: cut the query, then after the last separator.
  std::string_view folder = base.substr(0, base.find_first_of("?#"));
  const auto cut = baseIsUrl ? folder.rfind('/') : folder.find_last_of("\\/");
  const auto hostEnd = baseIsUrl ? folder.find("//") : std::string_view::npos;
  if (cut == std::string_view::npos || (hostEnd != std::string_view::npos && cut <= hostEnd + 1)) {
    return std::string(folder) + (baseIsUrl ? "/" : "") + std::string(relative);
  }
  return std::string(folder.substr(0, cut + 1)) + std::string(relative);
}

}  // namespace vetra::web
