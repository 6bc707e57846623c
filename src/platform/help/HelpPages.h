#pragma once
// Names of the generated help pages. Shared by the build-time generator (plain C++, no Qt) and
// the program, so a link the program asks for is always a page the generator wrote.
#include <cctype>
#include <string>

namespace HelpPages {

inline const char* FolderName() { return "Help"; }
inline const char* IndexPage() { return "index.html"; }
inline const char* CommandsPage() { return "commands.html"; }
// How to manage the manufacturers and antenna types an import added (the page its message points to).
inline const char* NewEntriesPage() { return "new_manufacturers_and_antenna_types.html"; }

// Keeps letters and digits; anything else becomes '_'.
inline std::string Slug(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        out += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
    return out;
}

// The page of one entity of the dictionary (entities are unique without regard to case).
inline std::string EntityPage(const std::string& entity) { return "entity_" + Slug(entity) + ".html"; }

// The anchor of one item on its entity's page.
inline std::string ItemAnchor(const std::string& field) { return "item-" + Slug(field); }

}  // namespace HelpPages
