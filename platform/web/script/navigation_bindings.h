#pragma once
// The parts of window, location, history and document that navigate or hold the session: the
// location's parts (protocol, host, hostname, port, pathname, search, hash) and assign, replace
// and reload; history.length and go(0); window.open, window.close and window.print;
// document.cookie. Each goes to the page through its ScriptHost.

struct duk_hthread;

namespace vetra::web {

// Adds them to the engine's window, location, history and document objects.
void InstallNavigationBindings(duk_hthread* ctx);

}  // namespace vetra::web
