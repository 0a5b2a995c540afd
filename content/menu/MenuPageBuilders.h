#pragma once

// The builders of the menu's own pages.

namespace content {
struct MenuPageContext;
}

namespace content::menu {

/// The home page: the chapter carousel, the chapter's reward steps and Play.
void BuildHomePage(MenuPageContext& context);
/// The talent-tree page: the bonuses so far and the chain of entries to buy.
void BuildTalentPage(MenuPageContext& context);

} // namespace content::menu
