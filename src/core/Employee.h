#pragma once
// One staff member or hiring candidate. The store keeps the three lists and copies them into the save;
// drawing a new employee and the salary rule belong to the staff code.
#include <string>

#include "core/JsonRecord.h"

struct Employee {
    std::string name;
    float development = 0.0f;
    float development_potential = 0.0f;
    float researching = 0.0f;
    float researching_potential = 0.0f;
    int salary = 0;
    int age = 0;
    int portrait = 0;
    int skill = -1;             // office specialisation, -1 none
    float skill_power = 0.0f;
    float energy = 100.0f;
    int holiday_spent = 0;
    int holiday_total = 0;      // 0 = not on holiday
    int study = -1;             // -1 none, 0 development, 1 research
    int study_value = 0;
    int study_spent = 0;
    int study_needed = 0;
    bool hired = false;
    int research_cooldown = 0;
    int study_cooldown = 0;
    int special_skill = -1;     // -1 none
    int special_skill_value = 0;

    bool operator==(const Employee&) const = default;
};

void Write(JsonWriter& w, const Employee& employee);
void Read(JsonReader& r, Employee& employee);
