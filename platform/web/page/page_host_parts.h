#pragma once
// What the parts of the page host (page_host.cpp and the files of this room) share.

#include <cstdint>
#include <string>
#include <string_view>

namespace vetra::web {

struct Node;

// How often a window moves an arriving page on: often enough that a fast page is not kept waiting.
constexpr std::uint64_t kTransferPollMs = 10;

// How long one turn may wait for the network. On screen a moment, so the window stays quick; on
// the virtual clock as long as a turn lasts, so that virtual time does not run ahead of the
// server and give up on a page that is only a little slow.
int TransferWaitMs();

// A line of the page host's trace (the debugger output), from UTF-8.
void TracePage(const std::string& utf8);

bool IsJavaScriptAddress(std::string_view address);

// The address without its fragment ("#part").
std::string_view DocumentOf(std::string_view address);

// Says that an address was refused for its length, with only its start: the rest may be megabytes.
void TraceTooLong(const std::string& address);

// Whether a SCRIPT element is one of JavaScript: its LANGUAGE and TYPE name none other.
bool IsJavaScript(const Node& script);

}  // namespace vetra::web
