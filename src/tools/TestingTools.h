#pragma once
// The tester report: in tester builds (`isTesting`) the end of every game year mails a short progress
// report to the makers, without attachments. The service is long-lived and exists in every build; a
// second copy removes itself.
#include <string>

#include "core/HookToken.h"
#include "engine/GameObject.h"

class TestingTools : public engine::Singleton<TestingTools> {
public:
    bool isTesting = false;

    // The service, made once at start-up; `testing` marks a tester build.
    static TestingTools* Create(bool testing);

    void Awake() override;

    // Called by the day tick at the end of December, after the year has advanced.
    void EndYear();

    static std::string Subject();
    static std::string ReportBody();
    // "59m, 3 game days" below an hour, else "2h 5m, 3 game days".
    static std::string TimeText(int minutes, int gameDays);

private:
    HookToken endYear_;
};
