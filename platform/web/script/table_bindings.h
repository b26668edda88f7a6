#pragma once
// The page's tables as its script sees them (table_glue.h), over the table edits of the document
// (document/table_edit.h). Installed after the page objects' own bindings.

struct duk_hthread;

namespace vetra::web {

void InstallTableBindings(duk_hthread* ctx);

}  // namespace vetra::web
