/*
 * Keeps no copy in memory: a read asks the player preferences again and gives an empty string when
 * nothing is stored.
 */
#include "core/remote/RcPrefData.h"

#include "platform/engine/Settings.h"

std::string RcPrefData::RcAdData() { return engine::PlayerPrefs::GetString("AdRcData", ""); }
void RcPrefData::set_RcAdData(std::string_view value) { engine::PlayerPrefs::SetString("AdRcData", value); }
