#pragma once
// The profile pictures: the avatar and frame catalogues, each picture unlocked by a wave
// (Level), by apples (Currency) or by a rewarded ad (Ad). Read from the data asset
// "ProfileScriptable"; a catalogue that does not read is replaced by a built-in one holding
// one free avatar and one free frame, so the profile always has a picture to show.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

enum class ProfileType : int { Avatar = 0, Frame = 1 };
enum class ProfileUnlockType : int { Currency = 0, Level = 1, Ad = 2 };

// "Avatar" or "Frame": the catalogue's part of the stored unlock keys.
std::string_view ProfileTypeName(ProfileType type);

struct ProfileData {
    std::string spriteName;
    std::shared_ptr<engine::Sprite> sprite;
    ProfileUnlockType unlockType = ProfileUnlockType::Level;
    int count = 0;  // the wave for Level, the price in apples for Currency
};

class ProfileScriptable {
public:
    static constexpr const char* kAssetName = "ProfileScriptable";
    static constexpr std::size_t kMaxPictures = 64;
    static constexpr int kMaxCount = 1000000;

    std::vector<ProfileData> avatar;
    std::vector<ProfileData> frames;

    // The shipped catalogue with its pictures resolved, read once; the built-in one when it
    // does not read.
    static std::shared_ptr<const ProfileScriptable> Instance();
    // Null (logged) for a document that is not two non-empty picture lists. Bad pictures are
    // left out one by one; lists over the cap keep their first kMaxPictures.
    static std::shared_ptr<ProfileScriptable> FromJson(std::string_view text);
    static std::shared_ptr<ProfileScriptable> BuiltIn();
    // Looks up every picture by name; a missing one takes the first picture of its list.
    void ResolveAssets();

    const std::vector<ProfileData>& List(ProfileType type) const { return type == ProfileType::Frame ? frames : avatar; }
    // The stored choice of that catalogue, or 0 when it names no picture (logged once per
    // stored value): a stored index never reaches past the list, and stays stored.
    int SelectedIndex(ProfileType type) const;
    // The picture at index, or null when there is none.
    const ProfileData* Find(ProfileType type, int index) const;
    // Puts the chosen picture of that catalogue on image (nothing without an image).
    void ShowSelected(engine::Image* image, ProfileType type) const;

    // "Player_{0}_{1}": whether that picture is unlocked.
    static std::string UnlockKey(ProfileType type, int index);
    static bool IsUnlocked(ProfileType type, int index);

private:
    // The bad stored choice last reported, per catalogue.
    mutable std::array<std::optional<int>, 2> _reported;
};
