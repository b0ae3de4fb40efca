#pragma once
// The addresses and keys of the online services, kept as a data asset ("ServiceSettings")
// instead of literals in code: the feedback mail address, the store pages, the share landing
// page and the attribution developer key. A missing or damaged asset keeps the defaults below
// for the fields it cannot give, with a log line.
#include <string>

struct ServiceSettings {
    std::string feedbackEmail = "feedback@halden.games";
    // {0} is the app's package id (Android) or its store id (elsewhere).
    std::string androidStorePage = "https://play.google.com/store/apps/details?id={0}";
    std::string appStorePage = "https://apps.apple.com/app/id{0}";
    std::string shareUrl = "https://halden.games/share?name=torvane";
    std::string appsFlyerDevKey;
    bool attributionDebug = false;

    // Loaded once per process.
    static const ServiceSettings& Get();
    // Parses an asset's text over the defaults; fields that do not read keep their default.
    static ServiceSettings Parse(const std::string& text);
    // Replaces the loaded settings (tests).
    static void Set(ServiceSettings settings);
    // The page address with {0} replaced.
    static std::string Page(const std::string& pattern, const std::string& id);
};
