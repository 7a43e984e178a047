/*
 * Parses an HTML page with Gumbo and collects, for tests, the sets of element names, attribute
 * names and href values, plus the text of every style element. CssFontFamilies separately pulls
 * single-quoted font family names out of CSS text, such as the StyleText that ParsePage collects.
 * ParsePage walks the whole tree once through CollectParts and frees Gumbo's output before
 * returning.
 */
#include "tests/support/html_page_parts.h"

#include <gumbo.h>

#include <cctype>

#include "platform/text.h"

namespace quorix::test {

namespace {

void CollectParts(const GumboNode* node, PageParts& parts) {
  // Text and other non-element nodes add nothing here. Text directly under a style element is
  // picked up by its parent's loop below.
  if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return;
  const GumboElement& element = node->v.element;
  // Every tag Gumbo does not know is recorded under the single name "unknown".
  const std::string tag = element.tag == GUMBO_TAG_UNKNOWN ? "unknown" : gumbo_normalized_tagname(element.tag);
  parts.Elements.insert(tag);
  for (unsigned i = 0; i < element.attributes.length; ++i) {
    const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
    parts.Attributes.insert(attribute->name);
    if (std::string(attribute->name) == "href") parts.Hrefs.insert(attribute->value);
  }
  for (unsigned i = 0; i < element.children.length; ++i) {
    const auto* child = static_cast<const GumboNode*>(element.children.data[i]);
    if (tag == "style" && child->type == GUMBO_NODE_TEXT) parts.StyleText += child->v.text.text;
    CollectParts(child, parts);
  }
}

// A code point as UTF-8; one past Unicode's range as U+FFFD, as CSS reads
// it. NUL stays NUL: the names compared keep it.
void AppendUtf8(std::string& out, unsigned long code) {
  // Surrogate code points cannot stand alone, so they are replaced by U+FFFD as well.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  std::u16string unit;
  if (code >= 0x10000) {
    unit += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    unit += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  } else {
    unit += static_cast<char16_t>(code);
  }
  out += Utf16ToUtf8(unit);
}

}  // namespace

PageParts ParsePage(const std::string& html) {
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  PageParts parts;
  CollectParts(output->root, parts);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return parts;
}

std::vector<std::string> CssFontFamilies(const std::string& css) {
  std::vector<std::string> names;
  // Only names written as "font-family:'" with no space before the quote are found; 13 is the
  // length of that search string.
  for (std::size_t at = css.find("font-family:'"); at != std::string::npos; at = css.find("font-family:'", at)) {
    std::string name;
    std::size_t i = at + 13;
    for (; i < css.size() && css[i] != '\'' && css[i] != '\n'; ++i) {
      if (css[i] != '\\') {
        name += css[i];
        continue;
      }
      // This handles a CSS escape: up to six hex digits after the backslash form a code point, and
      // one space right after them is skipped. For example, "\41 B" reads as "AB". A backslash
      // followed by no hex digit takes the next character literally.
      std::size_t end = i + 1;
      while (end < css.size() && end < i + 7 && std::isxdigit(static_cast<unsigned char>(css[end]))) ++end;
      if (end == i + 1) {
        name += css[++i];
        continue;
      }
      AppendUtf8(name, std::stoul(css.substr(i + 1, end - i - 1), nullptr, 16));
      i = end < css.size() && css[end] == ' ' ? end : end - 1;
    }
    // A name cut off by a newline or by the end of the text ends the search, and the names found
    // before it are kept.
    if (i >= css.size() || css[i] != '\'') break;
    names.push_back(name);
    // The next search starts from the closing quote.
    at = i;
  }
  return names;
}

}  // namespace quorix::test
