#pragma once
// A background that dresses itself for the selected challenge when it first starts: the
// run's scenery, or (forGameOver) the game-over screen's copy of it. It works on a screen
// image or on a sprite in the world, whichever its object carries.
#include "platform/engine/Component.h"

class BgImageChange : public engine::Behaviour {
public:
    bool forGameOver = false;

    void Start() override;
};
