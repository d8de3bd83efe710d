#pragma once

// The two edit boxes of the panel, whose texts the handlers read and write.
enum class Box { Editorder, editpoint };
