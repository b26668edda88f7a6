#pragma once
// Whose a page is, for what its script may reach of other pages: a server's pages by scheme,
// host and port; the machine's own files all one origin of their own.

#include <string>

namespace vetra::web {

// "http://host:80" for a server's page (the host in lower case, the port always given); "file:"
// for a local page; "" for a blank one (no address).
std::string OriginOf(const std::string& address);
// A script of the page at `from` may read and change the page at `to`: the same origin, or a
// blank page.
bool MayScript(const std::string& from, const std::string& to);

}  // namespace vetra::web
