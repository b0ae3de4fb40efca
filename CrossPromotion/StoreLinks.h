#pragma once
// The store addresses, a setting in the data asset "StoreLinks": the app-details page
// ("{0}" = the package) and the maker's developer page. A package is put into the page only
// when it is a well-formed package id.
#include <optional>
#include <string>

class StoreLinks {
public:
    std::string appDetails = "https://play.google.com/store/apps/details?id={0}";
    std::string developerPage = "https://play.google.com/store/apps/dev?id=6045392218405227411";

    static const StoreLinks& Get();
    // Letters, digits and "_" in two or more parts joined by ".".
    static bool IsPackageId(const std::string& packageName);
    std::optional<std::string> AppDetailsUrl(const std::string& packageName) const;
    // Opens the app's store page; false (logged) for a malformed package.
    static bool OpenAppDetails(const std::string& packageName);
    static bool OpenDeveloperPage();
};
