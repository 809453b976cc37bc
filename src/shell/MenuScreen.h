#pragma once
namespace shell {

// Builds the main menu screen: background, the menu buttons and every panel (new game, save slots,
// settings, languages, notices), with the components that run them on one controller object.
class MenuScreen {
public:
    static void Build();
};

}  // namespace shell
