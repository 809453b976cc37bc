#include "core/Employee.h"

void to_json(OrderedJson& json, const Employee& e) {
    using json_record::FloatToJson;
    json = OrderedJson::object();
    json["name"] = e.name;
    json["development"] = FloatToJson(e.development);
    json["development_potential"] = FloatToJson(e.development_potential);
    json["researching"] = FloatToJson(e.researching);
    json["researching_potential"] = FloatToJson(e.researching_potential);
    json["salary"] = e.salary;
    json["age"] = e.age;
    json["portrait"] = e.portrait;
    json["skill"] = e.skill;
    json["skill_power"] = FloatToJson(e.skill_power);
    json["energy"] = FloatToJson(e.energy);
    json["holiday_spent"] = e.holiday_spent;
    json["holiday_total"] = e.holiday_total;
    json["study"] = e.study;
    json["study_value"] = e.study_value;
    json["study_spent"] = e.study_spent;
    json["study_needed"] = e.study_needed;
    json["hired"] = e.hired;
    json["research_cooldown"] = e.research_cooldown;
    json["study_cooldown"] = e.study_cooldown;
    json["special_skill"] = e.special_skill;
    json["special_skill_value"] = e.special_skill_value;
}

void from_json(const OrderedJson& json, Employee& e) {
    using json_record::Read;
    json_record::RequireObject(json, "Employee");
    e = Employee{};
    Read(json, "name", e.name);
    Read(json, "development", e.development);
    Read(json, "development_potential", e.development_potential);
    Read(json, "researching", e.researching);
    Read(json, "researching_potential", e.researching_potential);
    Read(json, "salary", e.salary);
    Read(json, "age", e.age);
    Read(json, "portrait", e.portrait);
    Read(json, "skill", e.skill);
    Read(json, "skill_power", e.skill_power);
    Read(json, "energy", e.energy);
    Read(json, "holiday_spent", e.holiday_spent);
    Read(json, "holiday_total", e.holiday_total);
    Read(json, "study", e.study);
    Read(json, "study_value", e.study_value);
    Read(json, "study_spent", e.study_spent);
    Read(json, "study_needed", e.study_needed);
    Read(json, "hired", e.hired);
    Read(json, "research_cooldown", e.research_cooldown);
    Read(json, "study_cooldown", e.study_cooldown);
    Read(json, "special_skill", e.special_skill);
    Read(json, "special_skill_value", e.special_skill_value);
}
