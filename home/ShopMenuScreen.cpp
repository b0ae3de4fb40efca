// The knife shop's screen side: its pages, cells and buttons. The service side (ShopMenu.cpp)
// calls these two at the first start and whenever the shop is shown.
#include "home/ShopMenu.h"

void ShopMenu::BindScreen() {}

void ShopMenu::RefreshScreen() {}
