#include "richview/formats/html_bounds.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include "platform/text.h"

namespace quorix {

namespace {

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_'; }

// Elements that never stay open: void elements, and those whose end tag a
// parser supplies by itself when a sibling starts (a list of items, a table
// of cells, paragraphs one after another).
bool NeverCounted(const std::string& name) {
  static const char* const names[] = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                                      "param", "source", "track", "wbr", "p", "li", "dt", "dd", "tr", "td", "th",
                                      "option", "optgroup", "thead", "tbody", "tfoot", "colgroup", "rt", "rp",
                                      "html", "head", "body"};
  return std::find_if(std::begin(names), std::end(names), [&](const char* n) { return name == n; }) !=
         std::end(names);
}

// Elements whose content is text up to their own end tag.
bool IsRawText(const std::string& name) {
  return name == "script" || name == "style" || name == "textarea" || name == "title" || name == "xmp" ||
         name == "iframe" || name == "noembed" || name == "noframes" || name == "noscript";
}

std::size_t FindNoCase(std::string_view hay, std::string_view needle, std::size_t from) {
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    std::size_t k = 0;
    while (k < needle.size() &&
           std::tolower(static_cast<unsigned char>(hay[i + k])) == static_cast<unsigned char>(needle[k]))
      ++k;
    if (k == needle.size()) return i;
  }
  return std::string_view::npos;
}

// The end of a tag starting at from ('<'), past its '>' (quoted attribute
// values may hold '>'); the end of the page when it has none.
std::size_t TagEnd(std::string_view html, std::size_t from, bool& selfClosing) {
  char quote = 0;
  for (std::size_t i = from + 1; i < html.size(); ++i) {
    const char c = html[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      // A quote opens a value only after '='.
      std::size_t k = i;
      while (k > from && std::isspace(static_cast<unsigned char>(html[k - 1]))) --k;
      if (html[k - 1] == '=') quote = c;
    } else if (c == '>') {
      selfClosing = html[i - 1] == '/';
      return i + 1;
    }
  }
  selfClosing = false;
  return html.size();
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Appends a start tag (tag, its name ending at nameEnd) with its first
// maxAttributes attributes; counts the ones left out in dropped. An
// attribute is a name, and maybe '=' and a value, quoted or not, as TagEnd
// reads them.
void AppendStartTag(std::string& out, std::string_view tag, std::size_t nameEnd, int maxAttributes, int& dropped) {
  std::size_t i = nameEnd;
  int count = 0;
  std::size_t cut = std::string_view::npos;
  const std::size_t last = tag.back() == '>' ? tag.size() - 1 : tag.size();
  while (i < last) {
    const std::size_t previousEnd = i;
    while (i < last && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
    if (i >= last) break;
    if (++count > maxAttributes && cut == std::string_view::npos) cut = previousEnd;
    std::size_t k = i + 1;  // a name may begin with '='
    while (k < last && !IsSpace(tag[k]) && tag[k] != '/' && tag[k] != '=') ++k;
    const std::size_t nameEnd = k;
    while (k < last && IsSpace(tag[k])) ++k;
    if (k >= last || tag[k] != '=') {
      i = nameEnd;  // an attribute without a value
      continue;
    }
    ++k;
    while (k < last && IsSpace(tag[k])) ++k;
    if (k < last && (tag[k] == '"' || tag[k] == '\'')) {
      const std::size_t close = tag.find(tag[k], k + 1);
      k = close == std::string_view::npos || close > last ? last : close + 1;
    } else {
      while (k < last && !IsSpace(tag[k])) ++k;
    }
    i = k;
  }
  if (cut == std::string_view::npos) {
    out.append(tag);
    return;
  }
  dropped += count - maxAttributes;
  out.append(tag.substr(0, cut));
  // What closed the tag stays: "/>" or ">".
  if (last < tag.size()) out.append(last > 0 && tag[last - 1] == '/' ? "/>" : ">");
}

}  // namespace

std::string BoundHtmlNesting(std::string_view html, int& dropped, int& droppedAttributes, int maxOpen,
                             int maxAttributes) {
  std::string out;
  out.reserve(html.size());
  dropped = 0;
  droppedAttributes = 0;
  const auto appendStartTag = [&](std::string_view tag, std::size_t nameLength) {
    AppendStartTag(out, tag, 1 + nameLength, maxAttributes, droppedAttributes);
  };
  std::vector<std::string> open;
  std::map<std::string, int> droppedOpen;  // start tags dropped whose end tags are still to come
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t lt = html.find('<', i);
    if (lt == std::string_view::npos) {
      out.append(html.substr(i));
      break;
    }
    out.append(html.substr(i, lt - i));
    i = lt;
    if (html.compare(i, 4, "<!--") == 0) {
      const std::size_t e = html.find("-->", i + 4);
      const std::size_t end = e == std::string_view::npos ? html.size() : e + 3;
      out.append(html.substr(i, end - i));
      i = end;
      continue;
    }
    const bool endTag = i + 1 < html.size() && html[i + 1] == '/';
    const std::size_t nameStart = i + (endTag ? 2 : 1);
    if (i + 1 < html.size() && (html[i + 1] == '!' || html[i + 1] == '?')) {
      const std::size_t e = html.find('>', i);
      const std::size_t end = e == std::string_view::npos ? html.size() : e + 1;
      out.append(html.substr(i, end - i));
      i = end;
      continue;
    }
    if (nameStart >= html.size() || !std::isalpha(static_cast<unsigned char>(html[nameStart]))) {
      out += '<';
      ++i;
      continue;
    }
    std::size_t nameEnd = nameStart;
    while (nameEnd < html.size() && IsNameChar(html[nameEnd])) ++nameEnd;
    std::string name = AsciiLowerCase(html.substr(nameStart, nameEnd - nameStart));
    bool selfClosing = false;
    const std::size_t end = TagEnd(html, i, selfClosing);
    const std::string_view tag = html.substr(i, end - i);
    i = end;
    if (endTag) {
      const auto it = std::find(open.rbegin(), open.rend(), name);
      if (it != open.rend()) {
        open.erase(std::prev(it.base()), open.end());
      } else if (auto d = droppedOpen.find(name); d != droppedOpen.end() && d->second > 0) {
        --d->second;
        ++dropped;
        continue;
      }
      out.append(tag);
      continue;
    }
    if (IsRawText(name) && !selfClosing) {
      // Its content passes untouched, up to its end tag.
      appendStartTag(tag, name.size());
      const std::size_t close = FindNoCase(html, "</" + name, i);
      const std::size_t contentEnd = close == std::string_view::npos ? html.size() : close;
      out.append(html.substr(i, contentEnd - i));
      i = contentEnd;
      continue;
    }
    if (selfClosing || NeverCounted(name)) {
      appendStartTag(tag, name.size());
      continue;
    }
    if (static_cast<int>(open.size()) >= maxOpen) {
      ++droppedOpen[name];
      ++dropped;
      continue;
    }
    appendStartTag(tag, name.size());
    open.push_back(std::move(name));
  }
  return out;
}

}  // namespace quorix
