// The page's own elements as its script sees and changes them, and the events the window gives
// them: handlers, both browsers' event objects, bubbling and cancelling, javascript: addresses,
// document.write, and the window's objects (navigator, screen, status, confirm, prompt).

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/testing/temp_drive.h"
#include "platform/base/text.h"
#include "platform/base/trace.h"
#include "platform/web/document/dom_edit.h"
#include "platform/web/page_host.h"
#include "platform/web/tests/loopback_server.h"
#include "platform/web/tests/page_host_fixture.h"

namespace vetra::web {
namespace {

class PageEventsTest : public testing::PageHostFixture {
protected:
  PageEventsTest()
  {
    UseVirtualClock(true);
    callbacks.titleChange = [this](const std::string& title) { titles.push_back(title); };
    callbacks.alert = [this](const std::string& text) { alerts.push_back(Utf8(text)); };
    callbacks.confirm = [this](const std::string& text) {
      alerts.push_back("confirm " + Utf8(text));
      return confirmAnswer;
    };
    callbacks.prompt = [this](const std::string& text, const std::string& value) -> std::optional<std::string> {
      alerts.push_back("prompt " + Utf8(text) + " [" + Utf8(value) + "]");
      return promptAnswer;
    };
    callbacks.statusChange = [this](const std::string& text) { statuses.push_back(Utf8(text)); };
    callbacks.screenSize = [] { return ScriptHost::ScreenSize{1024, 768}; };
  }
  ~PageEventsTest() override { UseVirtualClock(false); }

  // The result of FireEvent is whether the click's default action may go ahead.
  bool Click(PageHost& host, const char* id) { return host.FireEvent(Element(host, id), DomEvent{"click"}); }
  // Swaps the list out for an empty one, so each check sees only the alerts since the last take.
  std::vector<std::string> TakeAlerts() { return std::exchange(alerts, {}); }

  std::vector<std::string> titles, alerts, statuses;
  bool confirmAnswer = true;
  std::optional<std::string> promptAnswer;
};

TEST_F(PageEventsTest, HandlersRunAsTheElementsFunctionsAndBubbleUntilStopped)
{
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(WritePage("events.html", R"PAGE(<html><body onclick="alert('body ' + event.srcElement.id)">
<div id=outer onclick="alert('outer ' + window.event.srcElement.id + ' ' + event.type + ' ' + (this.id))">
<a id=link href="next.html" onclick="alert('link ' + this.id); return false">go</a>
<a id=plain href="next.html">plain</a>
<span id=stop onclick="event.cancelBubble = true; alert('stop')">s</span>
<b id=std onclick="event.stopPropagation(); event.preventDefault(); alert('std ' + event.target.id)">b</b>
<i id=value onclick="event.returnValue = false">i</i>
<u id=broken onclick="nothing.here()">u</u>
<p id=key onkeydown="alert(event.keyCode + ' ' + event.shiftKey)" onmousedown="alert(event.button + ' ' + event.clientX + ',' + event.clientY)">k</p>
<img id=named src=a.bmp title=tip onclick="src = 'b.bmp'; alert(title + ' ' + getElementById('outer').id + ' ' + src) // a comment ends it">
</div></body></html>)PAGE")));
  // One row per element clicked, with the result and alerts the test expects.
  const struct {
    const char* id;
    // false when a handler cancelled the default through return false, returnValue or
    // preventDefault.
    bool followed;  // what the click does by default goes ahead
    std::vector<std::string> alerts;
  } clicks[] = {
      {"link", false, {"link link", "outer link click outer", "body link"}},
      {"plain", true, {"outer plain click outer", "body plain"}},
      {"stop", true, {"stop"}},
      {"std", false, {"std std"}},
      {"value", false, {"outer value click outer", "body value"}},
      {"broken", true, {"outer broken click outer", "body broken"}},
      {"named", true, {"tip outer b.bmp", "outer named click outer", "body named"}},
  };
  // link shows that this is the element a handler sits on while srcElement is the one clicked.
  // stop cancels bubbling but not the default. broken throws, yet bubbling and the default go on.
  // named shows the handler's scope holds the element's own properties (src, title) and the
  // document's methods.
  for (const auto& click : clicks) {
    EXPECT_EQ(Click(host, click.id), click.followed) << click.id;
    EXPECT_EQ(TakeAlerts(), click.alerts) << click.id;
  }
  // The error in broken's handler is traced rather than stopping the event.
  EXPECT_NE(traces.find("Script error (onclick"), std::string::npos);
  // Even the clicks reported as followed left the page where it was.
  EXPECT_EQ(host.Address(), "c:\\Vetra\\TempE\\events.html");

  DomEvent key{"keydown"};
  key.keyCode = 13;
  key.shift = true;
  // keyCode and shift reach the script as event.keyCode and event.shiftKey.
  host.FireEvent(Element(host, "key"), key);
  DomEvent press{"mousedown"};
  press.button = 1;
  press.clientX = 12;
  press.clientY = 34;
  // button and the client coordinates reach the handler unchanged.
  host.FireEvent(Element(host, "key"), press);
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"13 true", "1 12,34"}));
}

TEST_F(PageEventsTest, ScriptSetHandlersAndRolloversChangeOnlyWhatTheyTouch)
{
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(WritePage("roll.html", R"PAGE(<html><body>
<img id=pic name=menu src=off.bmp onmouseover="this.src='on.bmp'" onmouseout="document.images.menu.src='off.bmp'">
<div id=box>box</div>
<script>
var box = document.getElementById('box');
box.onclick = function () { this.style.backgroundColor = 'red'; this.className = 'lit'; return false; };
box.attachEvent('onclick', function () { alert('attached ' + window.event.type); });
</script></body></html>)PAGE")));
  // A freshly loaded page starts with no pending changes.
  ASSERT_FALSE(host.Page().Changed());
  host.FireEvent(Element(host, "pic"), DomEvent{"mouseover"});
  EXPECT_EQ(Element(host, "pic").AttributeOr("src"), "on.bmp");
  // The rollover changed one attribute and no structure, so only that attribute is listed.
  Document::Changes changes = host.TakeChanges();
  EXPECT_FALSE(changes.tree);
  ASSERT_EQ(changes.attributes.size(), 1u);
  EXPECT_EQ(changes.attributes[0].second, "src");
  host.FireEvent(Element(host, "pic"), DomEvent{"mouseout"});
  EXPECT_EQ(Element(host, "pic").AttributeOr("src"), "off.bmp");

  // The onclick property's false blocks the default. The handler added with attachEvent still runs
  // and sees window.event.
  EXPECT_FALSE(Click(host, "box"));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"attached click"});
  EXPECT_EQ(Element(host, "box").AttributeOr("style"), "background-color: red");
  EXPECT_EQ(Element(host, "box").AttributeOr("class"), "lit");
  changes = host.TakeChanges();
  EXPECT_FALSE(changes.tree);
  EXPECT_EQ(changes.attributes.size(), 3u);  // src back, style, class
  // The style set through script shows up in the markup the layout reads.
  EXPECT_NE(host.LayoutSource().find("style=\"background-color: red\""), std::string::npos);
}

TEST_F(PageEventsTest, JavaScriptAddressesRunInThePageWhichStaysUnlessTheyGoElsewhere)
{
  WritePage("second.html", "<title>Second</title>");
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(WritePage("links.html", R"PAGE(<html><head><title>Links</title></head><body>
<script>function show(text) { document.title = text; return 'not a page'; }</script></body></html>)PAGE")));
  // %20 in the address is decoded before the script runs. The string returned by show does not
  // replace the page, as the address check below shows.
  EXPECT_TRUE(host.FollowLink("javascript:show('one%20two')"));
  EXPECT_EQ(host.Title(), "one two");
  EXPECT_TRUE(host.FollowLink("JavaScript:void(0)"));
  // A script that does not parse is traced as a SyntaxError, yet the call still reports true and
  // the page stays.
  EXPECT_TRUE(host.FollowLink("javascript:broken("));
  EXPECT_EQ(host.Address(), "c:\\Vetra\\TempE\\links.html");
  EXPECT_NE(traces.find("SyntaxError"), std::string::npos);
  EXPECT_TRUE(host.RunScriptAddress("javascript:location.href='second.html'"));
  // The location change made by the script takes effect on the next pump.
  host.Pump();
  EXPECT_EQ(host.Title(), "Second");
  // Only javascript: addresses are run; any other address is refused.
  EXPECT_FALSE(host.RunScriptAddress("second.html"));
}

TEST_F(PageEventsTest, TheElementModelReadsAndChangesThePage)
{
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(WritePage("model.html", R"PAGE(<html><body>
<form name=search id=f1><input name=q value=abc><input type=radio name=r id=r1><input type=radio name=r id=r2></form>
<a href="a.html" id=l1>one</a><a name=top>anchor</a><a href="b.html" name=two>two</a>
<img src=x.bmp id=i1><img src=y.bmp name=second>
<table id=t><tr><td id=c>cell <b>bold</b></td></tr></table>
<script>
var out = [];
function say(x) { out.push(x); }
say(document.forms.length + ' ' + document.forms[0].id + ' ' + document.forms.search.id + ' ' + document.forms['f1'].name);
say(document.links.length + ' ' + document.links[1].href + ' ' + document.anchors.length + ' ' + document.anchors[0].name);
say(document.images.length + ' ' + document.images.second.src + ' ' + document.images.item(0).id);
say(document.all.length > 10 ? 'all' : 'few');
say(document.all('c').id + ' ' + document.all(0).tagName + ' ' + document.forms('search').id + ' ' + document.all.tags('td')[0].id + ' ' + document.all.tags('TD').length);
say(document.all.c.innerText + '|' + document.all['c'].innerHTML + '|' + document.all.item('c').tagName);
say(document.getElementsByTagName('td')[0].id + ' ' + document.getElementsByName('r').length + ' ' + document.getElementsByName('r')[1].id);
var cell = document.getElementById('c');
say(cell.parentNode.tagName + ' ' + cell.firstChild.nodeValue + ' ' + cell.lastChild.tagName + ' ' + cell.childNodes.length + ' ' + cell.firstChild.nextSibling.tagName);
var made = document.createElement('div');
made.id = 'made';
made.appendChild(document.createTextNode('new text'));
document.body.insertBefore(made, document.body.firstChild);
say(document.getElementById('made') === made ? 'same' : 'other');
cell.innerHTML = '<i id=it>in</i>';
say(document.getElementById('it').innerText + ' ' + cell.getElementsByTagName('i').length);
cell.insertAdjacentHTML('afterBegin', '<u>a</u>');
cell.insertAdjacentHTML('BeforeEnd', '<u>z</u>');
cell.firstChild.insertAdjacentText('afterEnd', '<&>');
say(cell.innerHTML + ' ' + cell.firstChild.outerHTML);
cell.firstChild.outerHTML = '<s>b</s>';
say(cell.firstChild.tagName + ' ' + cell.childNodes.length);
cell.removeChild(document.getElementById('it'));
cell.innerText = '<b>';
say(cell.innerHTML + ' ' + cell.textContent);
made.style.display = 'none';
made.style.width = 20;
say(made.style.display + ' ' + made.style.width + ' ' + made.getAttribute('style'));
made.setAttribute('title', 'tip');
say(made.title + ' ' + made.className + '!' + typeof made.onclick);
made.setAttribute('onclick', 'alert("set")');
made.onclick();
try { made.appendChild(document.body); } catch (e) { say('refused'); }
say(navigator.appName + ' ' + navigator.platform + ' ' + (navigator.userAgent.indexOf('MSIE') > 0) + ' ' + screen.width + 'x' + screen.height);
window.status = 'busy';
say(confirm('sure?') + ' ' + prompt('name?', 'x'));
alert(out.join('\n'));
</script></body></html>)PAGE")));
  // The alert from made.onclick, the confirm, the prompt, and finally the joined lines.
  ASSERT_EQ(alerts.size(), 4u);
  EXPECT_EQ(alerts[0], "set");
  EXPECT_EQ(alerts[1], "confirm sure?");
  EXPECT_EQ(alerts[2], "prompt name? [x]");
  std::vector<std::string> lines;
  const std::string said = TakeAlerts().back();
  // Splits on '\n'. When no newline is left, find returns npos and min clamps it to the size. For
  // "a\nb": "a" is taken and two characters are removed; then end = 1 and size 1, so "b" is taken
  // and the rest is emptied.
  for (std::string_view rest = said; !rest.empty();) {
    const auto end = std::min(rest.find('\n'), rest.size());
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  // links counts only a elements with href, and anchors only those with name, so two.html is in
  // both. all(0) is the HTML element, and tags matches without regard to case. A td's parent is
  // the TR. Text from insertAdjacentText and innerText is escaped, and a numeric width gets px.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1 f1 f1 search",
                       "2 b.html 2 top",
                       "2 y.bmp i1",
                       "all",
                       "c HTML f1 c 1",
                       "cell bold|cell <b>bold</b>|TD",
                       "c 2 r2",
                       "TR cell  B 2 B",
                       "same",
                       "in 1",
                       "<u>a</u>&lt;&amp;&gt;<i id=\"it\">in</i><u>z</u> <u>a</u>",
                       "S 4",
                       "&lt;b&gt; <b>",
                       "none 20px display: none; width: 20px",
                       "tip !undefined",
                       "refused",
                       "Microsoft Internet Explorer Win32 true 1024x768",
                       "true null",
                   }));
  // window.status reaches the callback once and is kept as the host's status.
  EXPECT_EQ(statuses, std::vector<std::string>{"busy"});
  EXPECT_EQ(host.Status(), "busy");
  const Document::Changes changes = host.TakeChanges();
  // Inserting and replacing nodes changed the page's structure, not just its attributes.
  EXPECT_TRUE(changes.tree);
  // Serialized attributes come out as id, then style, then title.
  EXPECT_NE(host.LayoutSource().find("<div id=\"made\" style=\"display: none; width: 20px\" title=\"tip\""),
            std::string::npos);
}

TEST_F(PageEventsTest, WrittenMarkupTakesTheScriptsPlaceAndAfterLoadMakesANewPage)
{
  testing::LoopbackServer server;
  // The served script writes markup into the page at the point where it runs.
  server.Serve("/script.js", {200, "application/javascript", "document.write('<b id=fromServer>served</b>');"});
  // The second write names a local file. It is refused, but the paragraph written after it is
  // still read.
  server.Serve("/page.html", {200, "text/html", R"PAGE(<html><body>
<script>document.write('<script src="script.js"></' + 'script>');
document.write('<script src="file:///etc/hostname"></' + 'script><p id=after>after</p>');</script>
<script>alert(document.getElementById('fromServer').innerText + ' ' + document.getElementById('after').innerText);</script>
<b id=rewrite onclick="document.write('<script src=file:///etc/passwd></' + 'script>')">x</b>
</body></html>)PAGE"});
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(server.Url("/page.html")));
  // Only loading is waited for; this page sets no timers.
  for (int turn = 0; turn < 5000 && host.Loading(); ++turn) host.Pump();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"served after"}) << traces;
  // A page from a server may not load a local script.
  EXPECT_NE(traces.find("came from a server and may not read file:///etc/hostname"), std::string::npos);
  EXPECT_TRUE(host.TakeChanges().tree);
  EXPECT_NE(host.LayoutSource().find("<b id=\"fromServer\">served</b>"), std::string::npos);
  // The page it writes after it is the server's too: it reads no local file either.
  Click(host, "rewrite");
  EXPECT_EQ(host.Address(), server.Url("/page.html"));
  EXPECT_NE(traces.find("came from a server and may not read file:///etc/passwd"), std::string::npos);

  PageHost local(callbacks);
  // The written script runs at once and sees the element written just before it. Array(1025).join
  // gives 1024 paragraphs per chunk, so 3000 writes ask for over three million, far past
  // kPageLimits.elements.
  ASSERT_TRUE(local.Navigate(WritePage("write.html", R"PAGE(<html><head><title>Before</title></head><body>
<script>
document.write('<p id=one>one</p><scr' + 'ipt>document.writeln("<i id=two>" + document.getElementById("one").innerText + "</i>");</scr' + 'ipt>');
</script>
<script>alert(document.getElementById('two').innerText); var chunk = new Array(1025).join('<p>x</p>'); for (var n = 0; n < 3000; ++n) document.write(chunk);</script>
<button id=again onclick="document.write('<title>Written</title><body onload=alert(document.title)>new page</body>')">x</button>
</body></html>)PAGE")));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"one"});
  // The loop's writes past what a page may hold are dropped, and the page is still refused as too
  // large: the page shows as it was read up to that script.
  EXPECT_NE(traces.find("the rest is dropped"), std::string::npos);
  EXPECT_NE(traces.find("What a script wrote is not read: more than " + std::to_string(kPageLimits.elements) + " tags"),
            std::string::npos);
  EXPECT_EQ(local.Title(), "Before");
  // Writing after load replaces the document. The new title and onload handler take effect, and
  // the address stays the same.
  EXPECT_TRUE(Click(local, "again"));
  EXPECT_EQ(local.Title(), "Written");
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"Written"});
  EXPECT_EQ(local.Address(), "c:\\Vetra\\TempE\\write.html");
  // The old page's elements are gone.
  EXPECT_EQ(local.Page().FindById("again"), nullptr);
}

TEST_F(PageEventsTest, PicturesHearWhetherTheyCameAndAServersRolloverFetchesItsPicture)
{
  testing::LoopbackServer server;
  // Three pictures are served; missing.bmp is not served.
  for (const char* picture : {"/off.bmp", "/on.bmp", "/ahead.bmp"}) server.Serve(picture, {200, "image/bmp", "BM"});
  server.Serve("/page.html", {200, "text/html", R"PAGE(<html><body onunload="alert('bye')">
<img id=pic src=off.bmp onload="alert('loaded ' + this.id)" onmouseover="this.src='on.bmp'">
<img id=gone src=missing.bmp onerror="alert('failed ' + this.id)">
<img id=local src="file:///etc/hostname" onerror="alert('refused')" onmouseover="this.src='file:///etc/passwd'">
<script>var ahead = new Image(); ahead.src = 'ahead.bmp';</script>
</body></html>)PAGE"});
  // Waits only for loads, since the page sets no timers.
  const auto settle = [](PageHost& host) {
    for (int turn = 0; turn < 5000 && host.Loading(); ++turn) host.Pump();
  };
  PageHost host(callbacks);
  ASSERT_TRUE(host.Navigate(server.Url("/page.html")));
  settle(host);
  // onload for a picture that arrived, onerror for one that failed, and onerror for the refused
  // local file. Creating new Image() and setting its src also requests the picture.
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"loaded pic", "failed gone", "refused"}));
  EXPECT_NE(server.LastRequest("/ahead.bmp"), "");
  // Clears the changes so far, so the check below sees only what the rollover brought.
  host.TakeChanges();

  EXPECT_TRUE(host.FireEvent(Element(host, "pic"), DomEvent{"mouseover"}));
  // The rollover starts a fetch, so the host is loading again.
  EXPECT_TRUE(host.Loading());
  settle(host);
  EXPECT_NE(server.LastRequest("/on.bmp"), "");
  // The picture arrived after layout, so the page's structure is marked changed.
  EXPECT_TRUE(host.TakeChanges().tree);  // the picture came after the page was laid out
  // The fetched bytes are kept and can be looked up by address.
  EXPECT_EQ(host.Resource(server.Url("/on.bmp")).bytes, "BM");

  // A server's page names a local picture: nothing is read.
  host.FireEvent(Element(host, "local"), DomEvent{"mouseover"});
  // No fetch starts for the local file named by the server's page.
  EXPECT_FALSE(host.Loading());
  EXPECT_FALSE(host.Resource("file:///etc/passwd").ok);

  // Leaving the page runs its onunload handler.
  ASSERT_TRUE(host.Navigate(WritePage("next.html", "<title>Next</title>")));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"bye"});
}

// The processor time this process has used, all its threads together.
std::chrono::nanoseconds ProcessorTime()
{
  timespec used{};
  // used starts zeroed, so if the call fails the reading is zero.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  // Joins the whole seconds and the nanoseconds into one duration.
  return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

TEST_F(PageEventsTest, APageThatWritesAndMakesWithoutEndIsStoppedAndRunsOn)
{
  PageHost host(callbacks);
  // The short limit must stop the endless writing below.
  host.SetScriptTimeLimit(std::chrono::milliseconds(100));
  // The work both pages take, not their time, which a busy machine stretches.
  const auto started = ProcessorTime();
  // Each write adds a script that calls again() once the parser reaches it, so the page keeps
  // writing through its own parser.
  ASSERT_TRUE(host.Navigate(WritePage("endless.html", R"PAGE(<html><body>
<script>function again() { document.write('<b>x</b><scr' + 'ipt>again()</scr' + 'ipt>'); } again();</script>
</body></html>)PAGE")));
  // Stopped in the middle of a script, or before the next one starts, as the time runs out (or
  // at the most the page may hold, on a fast machine).
  EXPECT_TRUE(traces.find("execution timeout") != std::string::npos || traces.find("run too long") != std::string::npos ||
              traces.find("would hold more than") != std::string::npos)
      << traces.substr(0, 2000);

  // A page that makes elements without end is stopped at the most a page may hold, however
  // much time its script has.
  host.SetScriptTimeLimit(std::chrono::seconds(60));
  // Each pass appends one div holding 5000 paragraphs, which is 5001 elements, in a loop with no
  // exit.
  ASSERT_TRUE(host.Navigate(WritePage("making.html", R"PAGE(<html><body>
<div id=box onclick="var many = new Array(5001).join('<p></p>');
  for (;;) { var d = document.createElement('div'); d.innerHTML = many; document.body.appendChild(d); }">box</div>
</body></html>)PAGE")));
  Click(host, "box");
  EXPECT_NE(traces.find("the page would hold more than"), std::string::npos) << traces;
  // Both pages together must stay under 30 seconds of processor time.
  EXPECT_LT(ProcessorTime() - started, std::chrono::seconds(30));
  // The page holds no more than it may, and what the layout may not take is not shown.
  EXPECT_LE(host.Page().Elements(), kMaxDocumentElements);
  EXPECT_GT(host.Page().Elements(), kMaxDocumentElements - 5010);
  // The layout was refused, so no structural change is reported for it.
  EXPECT_FALSE(host.TakeChanges().tree);
  EXPECT_NE(traces.find("past what the viewer lays out (more than " + std::to_string(kPageLimits.elements) + " tags)"),
            std::string::npos);
}

}  // namespace
}  // namespace vetra::web
