#pragma once

#include <string>

// The window's description as JSON: every fact of the window's table and its roles, the controls
// in the table's order, which is the tab order, each referring to another by its row. The page
// builds its panel from it, and its test holds the page's panel to the replay's copy of it.
std::string layoutjson();
