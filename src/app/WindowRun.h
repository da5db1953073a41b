#pragma once

class GameHost;

// The desktop window's loop: measured frame times, paced to the display's refresh rate (vsync
// does not always hold), slowed down while the window is out of sight or out of focus, with the
// window's place on the desktop restored from the plain settings and remembered on the way out.
int RunWindow(GameHost& host);
