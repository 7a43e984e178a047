#pragma once
// The viewer's icon as PNG files, one per size the icon theme gets: the same
// pictures the install puts there, built into the program so that its window
// shows the icon wherever it runs from.

#include <string_view>
#include <vector>

namespace quorix {

std::vector<std::string_view> WindowIconPngs();

}  // namespace quorix
