#pragma once
// What the design wizard asks of parts of the game that live elsewhere: the gem wallet and the
// closed-office notice. The game's own answers sit in CreationServices.cpp; tests hand the wizard a
// RecordingCreationServices through Creation::SetServices.
#include <string>
#include <vector>

class CreationServices {
public:
    virtual ~CreationServices() = default;
    // Takes the gems when the wallet (setting "Gems") holds enough; otherwise plays "error" (and opens
    // the not-enough-gems notice when asked) and takes nothing. True when paid.
    virtual bool RemoveGems(int amount, bool showPanel);
    // The notice that the company has no such product line yet.
    virtual void ShowClosedOfficePanel();
};

class RecordingCreationServices : public CreationServices {
public:
    std::vector<std::string> calls;
    bool payGems = true;  // false: every gem payment is refused
    bool RemoveGems(int amount, bool showPanel) override;
    void ShowClosedOfficePanel() override { calls.push_back("ShowClosedOfficePanel"); }
};
