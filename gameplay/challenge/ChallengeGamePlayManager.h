#pragma once
// PLACEHOLDER until the challenge mode is written: only the score refresh that the core's
// challenge setters call. The challenge-mode engineer replaces this file whole.
#include "core/Singleton.h"

class ChallengeGamePlayManager : public Singleton<ChallengeGamePlayManager> {
public:
    // Shows GameManager::ChallengeScore on the score label.
    virtual void UpdateScore() {}
};
