#include "platform/web/document/dom_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/web/document/html_writer.h"

namespace vetra::web {
namespace {

Document Parse(const std::string& html)
{
  std::optional<Document> document = ParseHtml(html);
  EXPECT_TRUE(document.has_value());
  return document ? std::move(*document) : Document();
}

Node& ById(Document& document, const char* id)
{
  return const_cast<Node&>(*document.FindById(id));
}

TEST(DomEdit, TheTreeChangesAsAScriptChangesIt)
{
  Document page = Parse("<body><div id=a><b id=b>x</b></div><p id=p>y</p></body>");
  Node& a = ById(page, "a");
  Node& p = ById(page, "p");
  Node* made = CreateElement(page, "SPAN");
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(InTree(*made));
  EXPECT_FALSE(page.Changed());  // a node out of the tree changes nothing shown
  ASSERT_TRUE(InsertBefore(page, a, *made, &ById(page, "b")));
  ASSERT_TRUE(SetTextContent(page, *made, "new"));
  EXPECT_TRUE(page.TakeChanges().tree);
  EXPECT_EQ(InnerHtml(a), "<span>new</span><b id=\"b\">x</b>");

  // Moving takes the node from where it was; a node cannot go inside itself.
  ASSERT_TRUE(AppendChild(page, p, ById(page, "b")));
  EXPECT_EQ(InnerHtml(p), "y<b id=\"b\">x</b>");
  std::string why;
  EXPECT_FALSE(AppendChild(page, *made, a, &why));
  EXPECT_NE(why.find("itself"), std::string::npos);
  EXPECT_FALSE(InsertBefore(page, a, *made, &p, &why));  // p is no child of a

  // Removed and held by a script: kept for putting back; not held: gone from what the page holds.
  const std::size_t elements = page.Elements();
  made->pinned = true;
  ASSERT_TRUE(RemoveChild(page, a, *made));
  EXPECT_EQ(page.Elements(), elements);
  ASSERT_TRUE(AppendChild(page, p, *made));
  EXPECT_EQ(made->parent, &p);
  ASSERT_TRUE(RemoveChild(page, p, ById(page, "b")));
  EXPECT_EQ(page.Elements(), elements - 1);
  EXPECT_EQ(page.FindById("b"), nullptr);
}

TEST(DomEdit, MarkupAndTextReplaceAnElementsContent)
{
  Document page = Parse("<body><div id=a>old</div></body>");
  Node& a = ById(page, "a");
  ASSERT_TRUE(SetInnerHtml(page, a, "<style>b{}</style><b>bold</b> &amp; <i>more"));
  EXPECT_EQ(InnerHtml(a), "<style>b{}</style><b>bold</b> &amp; <i>more</i>");
  EXPECT_EQ(a.TextContent(), "b{}bold & more");
  ASSERT_TRUE(SetTextContent(page, a, "<not markup>"));
  EXPECT_EQ(InnerHtml(a), "&lt;not markup&gt;");

  // Past what a page may hold or nest: refused, and the element keeps what it had.
  std::string why;
  std::string deep;
  for (std::size_t i = 0; i < kPageLimits.depth; ++i) deep += "<div>";
  EXPECT_FALSE(SetInnerHtml(page, a, deep, &why));
  EXPECT_NE(why.find("nested"), std::string::npos);
  EXPECT_EQ(a.TextContent(), "<not markup>");
  for (std::size_t made = 0; CreateElement(page, "p", &why) != nullptr; ++made) ASSERT_LE(made, kMaxDocumentElements);
  EXPECT_NE(why.find("elements"), std::string::npos);
  EXPECT_EQ(page.Elements(), kMaxDocumentElements);
}

TEST(DomEdit, AnElementsOwnStyleAndAttributesAreChangedInPlace)
{
  Document page = Parse("<body><img id=i src=a.png style=\"COLOR: red;width:10px\"></body>");
  Node& image = ById(page, "i");
  const struct {
    const char* property;
    const char* value;
    const char* style;  // afterwards
  } steps[] = {
      {"color", "blue", "color: blue; width: 10px"},
      {"visibility", "hidden", "color: blue; width: 10px; visibility: hidden"},
      {"width", "", "color: blue; visibility: hidden"},
  };
  for (const auto& step : steps) {
    SetInlineStyle(page, image, step.property, step.value);
    EXPECT_EQ(image.AttributeOr("style"), step.style) << step.property;
  }
  EXPECT_EQ(InlineStyle(image, "COLOR"), "blue");
  SetAttribute(page, image, "SRC", "b.png");
  SetAttribute(page, image, "src", "b.png");  // no change
  const Document::Changes changes = page.TakeChanges();
  EXPECT_FALSE(changes.tree);
  ASSERT_EQ(changes.attributes.size(), 4u);
  EXPECT_EQ(changes.attributes.back(), std::make_pair(static_cast<const Node*>(&image), std::string("src")));
  // The element is found again by its place.
  EXPECT_EQ(ElementAtPath(page, ElementPath(image)), &image);
}

}  // namespace
}  // namespace vetra::web
