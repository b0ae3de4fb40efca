#pragma once
// A localized label: shows the current language's text of wordID, with its number
// placeholders filled when isWithNumber. Refreshed when it first becomes active and at
// every language change.
#include <string>
#include <vector>

#include "core/localization/WordIDs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

// What the localization module refreshes when the language changes.
class ILocalize {
public:
    virtual ~ILocalize() = default;
    virtual void Refresh() = 0;
};

class TextPro : public engine::Behaviour, public ILocalize {
public:
    WordIDs wordID = WordIDs::PlayID;
    bool isWithNumber = false;

    void SetWordID(WordIDs id);
    void SetWordID(WordIDs id, std::vector<std::string> numbers);
    void Refresh() override;
    // Stores the numbers for the next refresh.
    void SetNumbers(std::vector<std::string> numbers) { _numbers = std::move(numbers); }
    void ClearNumbers();

    const std::vector<std::string>& numbers() const { return _numbers; }
    // The label on the same object; none when the object has no text label.
    engine::Text* label();

    void OnEnable() override;

private:
    std::vector<std::string> _numbers;
    engine::Ref<engine::Text> _tmp;
    bool _refreshedOnce = false;
};
