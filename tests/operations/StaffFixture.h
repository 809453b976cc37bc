#pragma once
// A booted store with no desktop, for the staff's records and their day: members are added to the
// staff list directly, and the staff component's day runs on its own or through a clock.
#include <gtest/gtest.h>

#include <string>

#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/ProgressionHooks.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "market/FinanceController.h"
#include "operations/Employees.h"
#include "support/StoreFixture.h"

class StaffFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Boot();
        Data::StartNewSlot(0);
        Data::SetBool("EmployeesGenerated", true);  // tests hire their own staff
        DayTickHooks::Clear();
        ProgressionHooks::Clear();
        FinanceController::Difficulty = 0;
        engine::Random::Instance().Seed(26);
    }
    void TearDown() override {
        engine::Random::Instance().ClearScript();
        engine::World::Instance().Reset();
        DayTickHooks::Clear();
        ProgressionHooks::Clear();
        FinanceController::Difficulty = 0;
        StoreFixture::TearDown();
    }

    // A member who neither grows (potentials at the skills) nor researches today (cooldown 5).
    static Employee Member(float development = 70, float researching = 70, int age = 30) {
        Employee e;
        e.name = "Ines Varga";
        e.development = e.development_potential = development;
        e.researching = e.researching_potential = researching;
        e.age = age;
        e.salary = 100'000;
        e.research_cooldown = 5;
        return e;
    }
    static Employee& Hire(Employee e) {
        Data::MyEmployees.push_back(std::move(e));
        return Data::MyEmployees.back();
    }
    // Opens development slot i with a need of `needed` points.
    static void OpenSlot(int i, int needed, int office = 0) {
        const std::string n = std::to_string(i);
        Data::SetInt("DevelopmentOffice" + n, office);
        Data::SetInt("DevelopmentComponent" + n, i);
        Data::SetInt("DevelopmentNeeded" + n, needed);
        Data::SetInt("DevelopmentGenerated" + n, 0);
        Data::SetBool("DevelopmentFinished" + n, false);
        Data::SetBool("DevelopmentPaused" + n, false);
        Data::SetInt("Developments", i + 1);
    }
    static int Generated(int i) { return Data::GetInt("DevelopmentGenerated" + std::to_string(i)); }
};
