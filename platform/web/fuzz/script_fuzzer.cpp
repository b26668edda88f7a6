// Runs arbitrary text as page script against one control, the page objects and a document it may
// change, then fires the control's event, an element's click and the due timers: nothing a script
// does may take the engine down.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/clock.h"
#include "platform/ole/ole_control_object.h"
#include "platform/web/document/dom.h"
#include "platform/web/script/dom_bindings.h"
#include "platform/web/script/script_engine.h"

namespace {

// A host that needs no user: alerts do nothing, confirm always agrees, prompt answers with the
// offered value, and only index 0 gives a control.
class FuzzHost : public vetra::web::ScriptHost {
public:
  FuzzHost()
      : control({"{5DBCF725-08DD-4B2D-B8C4-714DF8E6956C}", "", "", "", ""}),
        page(*vetra::web::ParseHtml("<div id=box onclick='go()'><b>x</b></div><object id=Ctl></object>"))
  {
    // Setting RunOcx from script fires event 1, which AddEvent below names Ready, so a script can
    // set off its own handler.
    control.Dispatch().AddNotifyProperty("RunOcx", 1, m_run, [this] { control.FireEvent(1); });
    control.Dispatch().AddNotifyProperty("Name", 2, m_name, {});
    control.Dispatch().AddMethod("Go", 3, win::VT_I4, 1, [](auto) { return win::COleVariant(win::LONG{1}); });
    control.AddEvent("Ready", 1);
  }
  void Alert(const std::string&) override {}
  std::string Title() const override { return m_title; }
  void SetTitle(const std::string& title) override { m_title = title; }
  std::string Location() const override { return "c:\\page.html"; }
  void NavigateLater(const std::string&) override {}
  void HistoryLater(int) override {}
  win::COleControlObject* ControlAt(std::size_t index) override { return index == 0 ? &control : nullptr; }
  vetra::web::Document* Page() override { return &page; }
  bool Confirm(const std::string&) override { return true; }
  std::optional<std::string> Prompt(const std::string&, const std::string& value) override { return value; }

  win::COleControlObject control;
  vetra::web::Document page;

private:
  win::SHORT m_run = 0;
  std::string m_name;
  std::string m_title;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view code(reinterpret_cast<const char*>(data), size);
  FuzzHost host;
  vetra::web::Document& page = host.page;
  vetra::web::ScriptEngine engine(host, std::chrono::milliseconds(5));
  // Control events reach the engine under "Ctl", the object's id and the name the Ready handler
  // below is added for.
  host.control.ConnectEvents([&](win::DISPID, std::string_view name, std::span<const win::COleVariant> args) {
    engine.DispatchEvent("Ctl", name, args);
  });
  // FindById hands back a const node while BindElement wants one it may change; the box is always
  // in the fixed page.
  auto& box = const_cast<vetra::web::Node&>(*page.FindById("box"));
  engine.BindElement(box);
  engine.BindControl(*page.FindById("Ctl"), 0);
  // The same input is both the Ready handler and the script run now, so firing event 1 runs it a
  // second time.
  engine.AddEventHandler("Ctl", "Ready", "", code);
  engine.Run(code, "fuzz");
  host.control.FireEvent(1);
  engine.FireEvent(box, vetra::web::DomEvent{"click"});  // held by the script: never freed
  // Timers the script set to fall due within the next 100 milliseconds run here.
  engine.RunDueTimers(vetra::MonotonicMs() + 100);
  return 0;
}
