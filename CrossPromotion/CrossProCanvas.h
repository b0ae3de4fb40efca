#pragma once
// The canvas the promotion popups live under.
#include "core/Singleton.h"

class CrossProCanvas : public Singleton<CrossProCanvas> {};
