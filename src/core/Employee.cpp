/*
 * Turns an employee into a JSON object and back with one explicit step per member, leaving the
 * form of each value to the plain Write and Read overloads. The member names, and the order in
 * which they are written, match Employee::Fields(), so a new field has to be added to the writer,
 * the reader and that list together.
 */
#include "core/Employee.h"

// Key clears the writer's comma flag and the value after it sets the flag again, so the calls must
// stay in pairs. Reading goes by name, so the order here shapes only the text.
void Write(JsonWriter& w, const Employee& e) {
    w.BeginObject();
    w.Key("name");
    Write(w, e.name);
    w.Key("development");
    Write(w, e.development);
    w.Key("development_potential");
    Write(w, e.development_potential);
    w.Key("researching");
    Write(w, e.researching);
    w.Key("researching_potential");
    Write(w, e.researching_potential);
    w.Key("salary");
    Write(w, e.salary);
    w.Key("age");
    Write(w, e.age);
    w.Key("portrait");
    Write(w, e.portrait);
    w.Key("skill");
    Write(w, e.skill);
    w.Key("skill_power");
    Write(w, e.skill_power);
    w.Key("energy");
    Write(w, e.energy);
    w.Key("holiday_spent");
    Write(w, e.holiday_spent);
    w.Key("holiday_total");
    Write(w, e.holiday_total);
    w.Key("study");
    Write(w, e.study);
    w.Key("study_value");
    Write(w, e.study_value);
    w.Key("study_spent");
    Write(w, e.study_spent);
    w.Key("study_needed");
    Write(w, e.study_needed);
    w.Key("hired");
    Write(w, e.hired);
    w.Key("research_cooldown");
    Write(w, e.research_cooldown);
    w.Key("study_cooldown");
    Write(w, e.study_cooldown);
    w.Key("special_skill");
    Write(w, e.special_skill);
    w.Key("special_skill_value");
    Write(w, e.special_skill_value);
    w.EndObject();
}

void Read(JsonReader& r, Employee& e) {
    // Resetting first means a null record or a missing member gives the defaults, such as energy
    // 100 and study -1, and not what the caller's object held before.
    e = Employee{};
    if (r.Null()) return;
    r.Object([&](std::string_view name) {
        // A branch must consume its member's value, or the check for a comma in Object fails. Null
        // differs from missing: a null energy reads 0 while a missing one stays 100, and a null
        // age throws.
        if (name == "name") Read(r, e.name);
        else if (name == "development") Read(r, e.development);
        else if (name == "development_potential") Read(r, e.development_potential);
        else if (name == "researching") Read(r, e.researching);
        else if (name == "researching_potential") Read(r, e.researching_potential);
        else if (name == "salary") Read(r, e.salary);
        else if (name == "age") Read(r, e.age);
        else if (name == "portrait") Read(r, e.portrait);
        else if (name == "skill") Read(r, e.skill);
        else if (name == "skill_power") Read(r, e.skill_power);
        else if (name == "energy") Read(r, e.energy);
        else if (name == "holiday_spent") Read(r, e.holiday_spent);
        else if (name == "holiday_total") Read(r, e.holiday_total);
        else if (name == "study") Read(r, e.study);
        else if (name == "study_value") Read(r, e.study_value);
        else if (name == "study_spent") Read(r, e.study_spent);
        else if (name == "study_needed") Read(r, e.study_needed);
        else if (name == "hired") Read(r, e.hired);
        else if (name == "research_cooldown") Read(r, e.research_cooldown);
        else if (name == "study_cooldown") Read(r, e.study_cooldown);
        else if (name == "special_skill") Read(r, e.special_skill);
        else if (name == "special_skill_value") Read(r, e.special_skill_value);
        else r.Skip();
    });
}
