#pragma once
// Templates of the challenge mode: one board per challenge carrying that challenge's level
// records, and one boss board per challenge, both built from the shipped challenge data.
#include <string>

namespace content {

// Template names of challenge n's board and boss board (n = 1 to 4).
std::string ChallengeBoardTemplate(int challenge);
std::string ChallengeBossTemplate(int challenge);
// Registers the templates once.
void RegisterChallengePrefabs();

}  // namespace content
