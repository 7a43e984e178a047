#pragma once
// The bound put on a page before the HTML parser sees it. A parser that
// follows the HTML5 rules keeps a stack of open elements and searches it
// again and again: a page of a hundred thousand nested or unclosed elements
// costs it minutes and gigabytes. No page the document can show nests that
// deep, so the pre-scan keeps the first kHtmlMaxOpenElements open elements
// and drops the start tags beyond them (with their end tags); the text
// inside them stays, in the style of the deepest element kept.
#include <string>
#include <string_view>

namespace quorix {

//
// The parser also looks through a tag's attributes for a twin of each one it
// reads, so one tag of a hundred thousand attributes costs it as much; no
// element has a use for more than a few, so the pre-scan keeps the first
// kHtmlMaxAttributes of each tag (the parser keeps the first of twins too).
constexpr int kHtmlMaxOpenElements = 256;
constexpr int kHtmlMaxAttributes = 256;

// The page with the start tags beyond the bound removed, and the number of
// tags removed in dropped; the attributes beyond maxAttributes of a tag
// removed, and how many in droppedAttributes. Comments, doctype, script and
// style contents, and the elements that close themselves or need no end tag
// pass as they are.
std::string BoundHtmlNesting(std::string_view html, int& dropped, int& droppedAttributes,
                             int maxOpen = kHtmlMaxOpenElements, int maxAttributes = kHtmlMaxAttributes);

}  // namespace quorix
