#pragma once
// Templates of the wave mode: the knife, the rim apple, the effects, the counter's icon and
// every board (the blank level board, the easy start, the wave and older lists, the bosses).
#include <string>
#include <vector>

namespace content {

inline constexpr const char* kKnifeTemplate = "Knife";
inline constexpr const char* kAppleTemplate = "Apple";
inline constexpr const char* kKnifeIconTemplate = "KnifeIcon";
inline constexpr const char* kDefaultBoardTemplate = "DefaultCircle";

// Registers the templates once (boards included).
void RegisterWavePrefabs();
void RegisterBoardPrefabs();
// One knife template per catalogue knife, under its template name; idempotent.
void RegisterCatalogueKnives();

// Board template names of the scene's editor lists.
std::vector<std::string> EasyStartBoards(int wave);  // wave 1..3, four boards
std::vector<std::string> OlderStageBoards();         // stages 1-9
std::vector<std::string> OlderBoards();              // stages 11 and on

}  // namespace content
