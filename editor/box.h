#pragma once

// The panel's edit boxes, whose texts the handlers read and write. Each is the row of the window's
// table that says it is (formlayout.h), in the table's order.
enum class Box { Editorder, editpoint };
