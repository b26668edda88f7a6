#pragma once
// The page's form fields and forms as its script sees them (form_glue.h), over the fields' model
// (form_fields.h). Installed after the page objects' own bindings.

struct duk_hthread;

namespace vetra::web {

void InstallFormBindings(duk_hthread* ctx);

}  // namespace vetra::web
