#pragma once
// Entry of the program: parses the flags, picks the backends and runs the frame loop.
int RunTorvane(int argc, char** argv);
