#pragma once
// The little CSS the HTML pages need: colours both ways, lengths and font
// sizes, declaration lists and a <style> block's simple rules.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace quorix {

// "#rrggbb" of a colour (system colours resolved).
std::string CssColor(TColor color);

// A CSS colour ("#rgb", "#rrggbb", "rgb(r, g, b)", a basic colour name);
// false when it is none of them ("transparent" gives clNone and true).
bool ParseCssColor(std::string_view text, TColor& color);

// A length in pixels: "12px", "9pt", "1.5em" (of emPixels), "0"; false for
// anything else.
bool ParseCssLength(std::string_view text, double emPixels, double& pixels);

// A font size in points: a length, a percentage of currentPoints, or a
// keyword ("small", "x-large", "larger", ...).
bool ParseCssFontSize(std::string_view text, int currentPoints, int& points);

// Text as a CSS string in single quotes. Names come from any document, so
// all that could end the string, the declaration, the rule or the <style>
// element around it (quotes, backslashes, line ends and other controls,
// ; , { } < > &), and the controls U+0080 to U+009F that an HTML parser
// replaces, is written as a hexadecimal escape, which every CSS reader,
// the simple one here too, turns back into the same character.
std::string CssQuotedString(std::string_view utf8);

// Text with its CSS escapes ("\27 ", "\'") decoded, as in a string's
// content or an identifier; the escape of NUL, which CSS forbids, gives the
// replacement character.
std::string CssUnescape(std::string_view text);

// "name: value; ..." as (lower-case name, value) pairs in their order.
using TCssDeclarations = std::vector<std::pair<std::string, std::string>>;
TCssDeclarations ParseCssDeclarations(std::string_view text);

// The rules of a <style> block with simple selectors: "p", ".cls", "p.cls",
// and lists of them; any other selector is skipped. Later rules win, as
// they are appended later.
struct TCssRules {
  std::map<std::string, TCssDeclarations> ByElement;
  std::map<std::string, TCssDeclarations> ByClass;
  std::map<std::string, TCssDeclarations> ByElementClass;  // "p.cls"
  void Parse(std::string_view styleBlock);
};

}  // namespace quorix
