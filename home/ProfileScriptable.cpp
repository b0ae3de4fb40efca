/*
 * Loads the two picture lists and answers questions about them by index. Instance() drives the
 * loading: the asset text goes through FromJson, ReadList and ReadPicture, a null result is
 * replaced by BuiltIn(), and ResolveAssets() then attaches the sprites before the catalogue is
 * shared as const. After that a picture is known only by its position in its list, which is what
 * the stored choice and the unlock keys refer to. Find() is the single bounds check that
 * SelectedIndex() and ShowSelected() rely on.
 */
#include "home/ProfileScriptable.h"

#include <exception>

#include <fmt/format.h>

#include "core/Contract.h"
#include "core/GameData.h"
#include "core/JsonRead.h"
#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Image.h"

namespace {

using JsonRead::Json;

constexpr const char* kTag = "[ProfileScriptable]";
constexpr const char* kBuiltInAvatar = "profile/avatar_0";
constexpr const char* kBuiltInFrame = "profile/frame_0";

// Reads one entry or reports it through JsonRead, whose exceptions ReadList catches. The sprite
// itself stays null here; only the name is known until Resolve runs.
ProfileData ReadPicture(const Json& j) {
    JsonRead::Object(j, "picture");
    ProfileData data;
    data.spriteName = JsonRead::String(j.value("sprite", Json()), "sprite");
    if (data.spriteName.empty()) JsonRead::Fail("sprite", "a picture name");
    // Seeded with the struct's default, so the starting value is Level and not 0, which would mean
    // Currency.
    int type = static_cast<int>(data.unlockType);
    JsonRead::Field(j, "unlockType", type);
    // Checked while still a plain int, so a value such as 3 never becomes a ProfileUnlockType with
    // no matching case.
    if (type < 0 || type > static_cast<int>(ProfileUnlockType::Ad)) JsonRead::Fail("unlockType", "0 to 2");
    data.unlockType = static_cast<ProfileUnlockType>(type);
    JsonRead::Field(j, "count", data.count);
    if (data.count < 0 || data.count > ProfileScriptable::kMaxCount) JsonRead::Fail("count", "0 to 1000000");
    return data;
}

std::vector<ProfileData> ReadList(const Json& doc, const char* name) {
    std::vector<ProfileData> out;
    const auto it = doc.find(name);
    // A missing or non-array list comes back empty, which makes FromJson refuse the whole
    // catalogue.
    if (it == doc.end() || !it->is_array()) return out;
    if (it->size() > ProfileScriptable::kMaxPictures)
        engine::Log::Warningf("{} \"{}\" lists {} pictures; only the first {} are kept.", kTag, name, it->size(),
                              ProfileScriptable::kMaxPictures);
    for (const auto& entry : *it) {
        // The cap counts pictures kept, not entries read: with 70 entries and 3 bad ones among the
        // first 67, the 67th is still kept as the 64th picture.
        if (out.size() >= ProfileScriptable::kMaxPictures) break;
        // The try sits inside the loop so that a bad entry costs only itself and the rest are
        // still read.
        try {
            out.push_back(ReadPicture(entry));
        } catch (const std::exception& e) {
            engine::Log::Warningf("{} A picture of \"{}\" was left out: {}", kTag, name, e.what());
        }
    }
    return out;
}

ProfileData FreePicture(const char* sprite) {
    ProfileData data;
    data.spriteName = sprite;
    data.unlockType = ProfileUnlockType::Level;
    data.count = 1;
    return data;
}

// Walks front to back, so the first picture has been handled before a later one borrows its
// sprite. front() is valid because the loop body runs only for a non-empty list.
void Resolve(std::vector<ProfileData>& list) {
    for (ProfileData& data : list) {
        if (engine::SpriteRegistry::Has(data.spriteName)) {
            data.sprite = engine::SpriteRegistry::Get(data.spriteName);
            continue;
        }
        engine::Log::Warningf("{} No picture \"{}\"; the first one of its list stands in.", kTag, data.spriteName);
        data.sprite = list.front().sprite;
    }
}

}  // namespace

std::string_view ProfileTypeName(ProfileType type) { return type == ProfileType::Frame ? "Frame" : "Avatar"; }

std::shared_ptr<ProfileScriptable> ProfileScriptable::FromJson(std::string_view text) {
    const Json doc = engine::JsonInput::Parse<Json>(text, kAssetName);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warningf("{} The catalogue was refused: not a JSON object", kTag);
        return nullptr;
    }
    auto asset = std::make_shared<ProfileScriptable>();
    asset->avatar = ReadList(doc, "avatar");
    asset->frames = ReadList(doc, "frames");
    // Neither list may be empty, because index 0 is the fallback in SelectedIndex and front() the
    // one in Resolve.
    if (asset->avatar.empty() || asset->frames.empty()) {
        engine::Log::Warningf("{} The catalogue was refused: it needs at least one avatar and one frame", kTag);
        return nullptr;
    }
    return asset;
}

std::shared_ptr<ProfileScriptable> ProfileScriptable::BuiltIn() {
    auto asset = std::make_shared<ProfileScriptable>();
    asset->avatar.push_back(FreePicture(kBuiltInAvatar));
    asset->frames.push_back(FreePicture(kBuiltInFrame));
    return asset;
}

std::shared_ptr<const ProfileScriptable> ProfileScriptable::Instance() {
    static std::shared_ptr<const ProfileScriptable> instance;
    if (instance) return instance;
    const auto text = engine::Resources::LoadData(kAssetName);
    // An asset that does not load and a text that FromJson refuses both end as null and take the
    // same fallback below.
    std::shared_ptr<ProfileScriptable> asset = text ? FromJson(*text) : nullptr;
    if (!asset) {
        ContractBroken(fmt::format("{} The shipped catalogue could not be read; only the default pictures are offered.", kTag));
        asset = BuiltIn();
    }
    asset->ResolveAssets();
    instance = asset;
    return instance;
}

void ProfileScriptable::ResolveAssets() {
    Resolve(avatar);
    Resolve(frames);
}

// Example: with 5 pictures a stored 9 logs once and gives 0; the next call finds 9 in _reported
// and gives 0 silently. A different bad value, say 12, logs again and replaces the remembered one.
int ProfileScriptable::SelectedIndex(ProfileType type) const {
    const int stored = type == ProfileType::Frame ? GameData::SelectedFrame() : GameData::SelectedAvatar();
    if (Find(type, stored)) return stored;
    std::optional<int>& reported = _reported[type == ProfileType::Frame ? 1 : 0];
    if (reported == stored) return 0;
    reported = stored;
    engine::Log::Warningf("{} The stored {} {} names none of the {} pictures; the first one is shown.", kTag,
                          ProfileTypeName(type), stored, List(type).size());
    return 0;
}

// The pointer leads into the catalogue's own vector, so it holds only while the catalogue lives
// and its list is not changed.
const ProfileData* ProfileScriptable::Find(ProfileType type, int index) const {
    const auto& list = List(type);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

void ProfileScriptable::ShowSelected(engine::Image* image, ProfileType type) const {
    if (!image) return;
    if (const ProfileData* picture = Find(type, SelectedIndex(type))) image->set_sprite(picture->sprite);
}

// Frame 3 gives "Player_Frame_3". These strings are saved with the player, so changing the format,
// the type names or the order of the lists detaches earlier unlocks from their pictures.
std::string ProfileScriptable::UnlockKey(ProfileType type, int index) {
    return fmt::format("Player_{}_{}", ProfileTypeName(type), index);
}

bool ProfileScriptable::IsUnlocked(ProfileType type, int index) { return GameData::IsBool(UnlockKey(type, index)); }
