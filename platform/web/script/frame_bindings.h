#pragma once
// The script's view of the other windows of its window: window.frames (by number and name),
// parent, top, self, window.name and length, and of another window its location (read, set,
// assign, replace), name, title, frames, parent and top. Another window's page is read or
// changed only when it is of the script's own origin: anything else is the script error
// "Access is denied.", as that browser gave it.

struct duk_hthread;

namespace vetra::web {

void InstallFrameBindings(duk_hthread* ctx);

}  // namespace vetra::web
