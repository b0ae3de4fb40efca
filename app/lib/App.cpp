#include "app/lib/App.h"

int RunTorvane(int, char**) { return 0; }
