#pragma once
// What a browser finds in a page we wrote, read with the HTML5 parser a
// browser would use: every element and attribute name, the addresses of
// links, the text of the style element, and the font families it names.

#include <set>
#include <string>
#include <vector>

namespace quorix::test {

struct PageParts {
  std::set<std::string> Elements, Attributes, Hrefs;
  std::string StyleText;
};

PageParts ParsePage(const std::string& html);

// The family names of the style block's font-family declarations, each CSS
// string read as a browser reads it (escapes decoded); a string that ends
// before its closing quote ends the list.
std::vector<std::string> CssFontFamilies(const std::string& css);

}  // namespace quorix::test
