#pragma once
// The names of the picture files an HTML page is written with: the files in
// the folder beside the page, and the addresses the page gives for them.

#include <string>
#include <string_view>

namespace quorix {

/// The name of the n-th picture file (1-based) of a page, in its folder:
/// "image3.png".
std::string HtmlPictureFileName(int n, std::string_view extension);

/// Whether name is one HtmlPictureFileName gives: a picture an earlier write
/// of a page left in its folder.
bool IsHtmlPictureFileName(std::string_view name);

/// A relative file name as an address in a page: the bytes that would end
/// the path or begin an escape ('#', '?', '%', spaces and controls) are
/// percent-escaped, so "a#b_files/image1.png" is not cut at the '#'.
std::string HtmlPictureAddress(std::string_view relativeName);

}  // namespace quorix
