#pragma once
// Page addresses as the page host receives them: a Windows path through the drive, a Linux path,
// a file: URL or an http URL. Addresses are system text (code page 949).

#include <filesystem>
#include <string>
#include <string_view>

namespace vetra::web {

enum class AddressKind { Empty, Http, File, Unsupported };

struct PageAddress {
  AddressKind kind = AddressKind::Empty;
  std::string url;                   // http(s) URL as given
  std::filesystem::path localPath;   // file on Linux
};

PageAddress ClassifyAddress(std::string_view address);

// The parts of an http(s) URL as a page's script reads them (location): "http:", "host:8080",
// "host", "8080", "/path/page.html", "?query", "#fragment" (each "" when absent; the path is "/"
// when the URL has none). Another address has only its path (and query and fragment).
struct UrlParts {
  std::string protocol, host, hostname, port, pathname, search, hash;
};
UrlParts SplitUrl(std::string_view address);

// "%41" as "A": the bytes an address's %-escapes stand for (a malformed escape stays as written).
std::string PercentDecoded(std::string_view text);

// `relative` read against the page at `base` (links and script navigation); an absolute address
// is returned unchanged.
std::string CombineAddress(std::string_view base, std::string_view relative);

}  // namespace vetra::web
