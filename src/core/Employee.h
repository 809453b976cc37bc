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

    // The stored form, fields in declaration order.
    static constexpr auto Fields() {
        return std::tuple{Field{"name", &Employee::name},
                          Field{"development", &Employee::development},
                          Field{"development_potential", &Employee::development_potential},
                          Field{"researching", &Employee::researching},
                          Field{"researching_potential", &Employee::researching_potential},
                          Field{"salary", &Employee::salary},
                          Field{"age", &Employee::age},
                          Field{"portrait", &Employee::portrait},
                          Field{"skill", &Employee::skill},
                          Field{"skill_power", &Employee::skill_power},
                          Field{"energy", &Employee::energy},
                          Field{"holiday_spent", &Employee::holiday_spent},
                          Field{"holiday_total", &Employee::holiday_total},
                          Field{"study", &Employee::study},
                          Field{"study_value", &Employee::study_value},
                          Field{"study_spent", &Employee::study_spent},
                          Field{"study_needed", &Employee::study_needed},
                          Field{"hired", &Employee::hired},
                          Field{"research_cooldown", &Employee::research_cooldown},
                          Field{"study_cooldown", &Employee::study_cooldown},
                          Field{"special_skill", &Employee::special_skill},
                          Field{"special_skill_value", &Employee::special_skill_value}};
    }
};
