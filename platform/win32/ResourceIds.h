#pragma once
// Ids shared by the resource script and the code that loads its resources.

// The lowest icon id is the one the system shows for the file.
#define FL_PROGRAM_ICON 1
// The Screen Saver list shows string 1 as the saver's name.
#define FL_DISPLAY_NAME 1
